#include "json_output.h"

namespace etiket::cli {

namespace {

void appendUnicodeEscape(QString& out, char16_t unit) {
    out.append(QStringLiteral("\\u%1").arg(static_cast<uint>(unit), 4, 16, QChar(u'0')));
}

} // namespace

QString jsonStringLiteral(QStringView value) {
    QString out;
    out.reserve(value.size() + 2);
    out.append(u'"');
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        switch (c) {
        case u'"':
            out.append(u"\\\"");
            continue;
        case u'\\':
            out.append(u"\\\\");
            continue;
        case u'\n':
            out.append(u"\\n");
            continue;
        case u'\r':
            out.append(u"\\r");
            continue;
        case u'\t':
            out.append(u"\\t");
            continue;
        default:
            break;
        }
        if (c < 0x20) {
            appendUnicodeEscape(out, c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < value.size() &&
                   QChar::isLowSurrogate(value[i + 1].unicode())) {
            out.append(value.sliced(i, 2));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            appendUnicodeEscape(out, c);
        } else {
            out.append(QChar(c));
        }
    }
    out.append(u'"');
    return out;
}

void JsonObjectWriter::beginMember(QStringView name) {
    m_body.append(m_body.isEmpty() ? u"\n  " : u",\n  ");
    m_body.append(jsonStringLiteral(name));
    m_body.append(u": ");
}

void JsonObjectWriter::addString(QStringView name, QStringView value) {
    beginMember(name);
    m_body.append(jsonStringLiteral(value));
}

void JsonObjectWriter::addInteger(QStringView name, qint64 value) {
    beginMember(name);
    m_body.append(QString::number(value));
}

QString JsonObjectWriter::finish() const {
    if (m_body.isEmpty())
        return QStringLiteral("{}\n");
    return QStringLiteral("{%1\n}\n").arg(m_body);
}

} // namespace etiket::cli
