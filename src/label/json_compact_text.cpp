#include "label/json_compact_text.h"

#include <vector>

namespace etiket {

namespace {

void appendQuoted(QString& out, QStringView text) {
    out.append(u'"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out.append(u"\\\"");
            break;
        case u'\\':
            out.append(u"\\\\");
            break;
        case u'/':
            out.append(u"\\/");
            break;
        case u'\b':
            out.append(u"\\b");
            break;
        case u'\f':
            out.append(u"\\f");
            break;
        case u'\n':
            out.append(u"\\n");
            break;
        case u'\r':
            out.append(u"\\r");
            break;
        case u'\t':
            out.append(u"\\t");
            break;
        default:
            out.append(c);
        }
    }
    out.append(u'"');
}

void appendScalar(QString& out, const JsonValue& value) {
    switch (value.kind()) {
    case JsonKind::String:
        appendQuoted(out, value.text());
        break;
    case JsonKind::Number:
        out.append(value.text());
        break;
    case JsonKind::True:
        out.append(u"true");
        break;
    case JsonKind::False:
        out.append(u"false");
        break;
    case JsonKind::Null:
        out.append(u"null");
        break;
    case JsonKind::Object:
    case JsonKind::Array:
        break;
    }
}

} // namespace

// Walks the flat tree in document order, closing containers from a stack of their ends.
QString compactJsonText(const JsonValue& value) {
    struct Open {
        qsizetype end;
        bool isObject;
    };
    const JsonTree& tree = value.tree();
    const qsizetype stop = tree.node(value.index()).subtreeEnd;
    std::vector<Open> open;
    QString out;
    bool firstInContainer = true;
    qsizetype index = value.index();
    while (true) {
        while (!open.empty() && index == open.back().end) {
            out.append(open.back().isObject ? u'}' : u']');
            open.pop_back();
            firstInContainer = false;
        }
        if (index == stop)
            return out;
        const JsonValue current(tree, index);
        if (!open.empty()) {
            if (!firstInContainer)
                out.append(u',');
            if (open.back().isObject) {
                appendQuoted(out, current.name());
                out.append(u':');
            }
        }
        if (current.isContainer()) {
            out.append(current.isObject() ? u'{' : u'[');
            open.push_back({tree.node(index).subtreeEnd, current.isObject()});
            firstInContainer = true;
        } else {
            appendScalar(out, current);
            firstInContainer = false;
        }
        ++index;
    }
}

} // namespace etiket
