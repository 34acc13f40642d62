#include "label/json_parser.h"

#include <limits>

namespace etiket {

// Works without recursion: the open containers live on an explicit stack, so no nesting
// depth in the text can exhaust the call stack.
class JsonParser {
public:
    explicit JsonParser(QStringView text)
        : m_text(text) {}

    std::optional<JsonTree> run();

private:
    struct OpenContainer {
        qsizetype node;
        bool isObject;
        bool empty;
    };

    bool atEnd() const { return m_pos >= m_text.size(); }
    char16_t peek() const { return atEnd() ? u'\0' : m_text[m_pos].unicode(); }
    void skipWhitespace();

    bool parseElement();
    bool beginValue();
    void closeContainer();
    bool parseString(qint32& length);
    bool parseEscape();
    bool parseNumber(qint32& length);
    bool parseLiteral(QStringView word);
    bool parseDigits();

    qsizetype addNode(JsonKind kind, qint32 textLength = 0);

    QStringView m_text;
    qsizetype m_pos = 0;
    JsonTree m_tree;
    std::vector<OpenContainer> m_open;
    // The name of the member whose value comes next; empty outside objects.
    qsizetype m_nameOffset = 0;
    qint32 m_nameLength = 0;
};

namespace {

// A single name, string or number beyond 2^31 - 1 characters is not kept.
bool fitsLength(qsizetype size, qint32& length) {
    if (size > std::numeric_limits<qint32>::max())
        return false;
    length = static_cast<qint32>(size);
    return true;
}

qsizetype valueCountBound(QStringView text) {
    qsizetype bound = 1;
    for (const QChar c : text) {
        if (c == u',' || c == u'[' || c == u'{')
            ++bound;
    }
    return bound;
}

} // namespace

std::optional<JsonTree> parseJson(QStringView text) {
    return JsonParser(text).run();
}

std::optional<JsonTree> JsonParser::run() {
    // Reserved once, so the tree is never copied while it grows: names and texts never hold
    // more characters than the text they come from, and every value but the first follows
    // a comma, a bracket or a brace.
    m_tree.m_texts.reserve(m_text.size());
    m_tree.m_nodes.reserve(static_cast<size_t>(valueCountBound(m_text)));
    skipWhitespace();
    if (!beginValue())
        return std::nullopt;
    while (!m_open.empty()) {
        skipWhitespace();
        OpenContainer& container = m_open.back();
        const char16_t closer = container.isObject ? u'}' : u']';
        if (peek() == closer) {
            closeContainer();
            continue;
        }
        if (!container.empty) {
            if (peek() != u',')
                return std::nullopt;
            ++m_pos;
            skipWhitespace();
        }
        container.empty = false;
        if (!parseElement())
            return std::nullopt;
    }
    skipWhitespace();
    if (!atEnd())
        return std::nullopt;
    return std::move(m_tree);
}

void JsonParser::skipWhitespace() {
    while (!atEnd()) {
        const char16_t c = peek();
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return;
        ++m_pos;
    }
}

bool JsonParser::parseElement() {
    m_nameOffset = m_tree.m_texts.size();
    m_nameLength = 0;
    if (!m_open.back().isObject)
        return beginValue();
    if (peek() != u'"' || !parseString(m_nameLength))
        return false;
    skipWhitespace();
    if (peek() != u':')
        return false;
    ++m_pos;
    skipWhitespace();
    return beginValue();
}

// Parses a scalar whole, or opens a container whose contents run() goes on with.
bool JsonParser::beginValue() {
    switch (peek()) {
    case u'{':
    case u'[': {
        if (static_cast<qsizetype>(m_open.size()) >= kMaxJsonNesting)
            return false;
        const bool isObject = peek() == u'{';
        ++m_pos;
        const qsizetype node = addNode(isObject ? JsonKind::Object : JsonKind::Array);
        m_open.push_back({node, isObject, true});
        return true;
    }
    case u'"': {
        qint32 length = 0;
        if (!parseString(length))
            return false;
        addNode(JsonKind::String, length);
        return true;
    }
    case u't':
        addNode(JsonKind::True);
        return parseLiteral(u"true");
    case u'f':
        addNode(JsonKind::False);
        return parseLiteral(u"false");
    case u'n':
        addNode(JsonKind::Null);
        return parseLiteral(u"null");
    default: {
        qint32 length = 0;
        if (!parseNumber(length))
            return false;
        addNode(JsonKind::Number, length);
        return true;
    }
    }
}

void JsonParser::closeContainer() {
    ++m_pos;
    const qsizetype node = m_open.back().node;
    m_open.pop_back();
    m_tree.m_nodes[static_cast<size_t>(node)].subtreeEnd =
        static_cast<qsizetype>(m_tree.m_nodes.size());
}

qsizetype JsonParser::addNode(JsonKind kind, qint32 textLength) {
    const auto index = static_cast<qsizetype>(m_tree.m_nodes.size());
    m_tree.m_nodes.push_back({index + 1, m_nameOffset, m_nameLength, textLength, kind});
    return index;
}

bool JsonParser::parseLiteral(QStringView word) {
    if (!m_text.sliced(m_pos).startsWith(word))
        return false;
    m_pos += word.size();
    return true;
}

// Appends the decoded string to the text buffer.
bool JsonParser::parseString(qint32& length) {
    ++m_pos; // opening quote
    const qsizetype offset = m_tree.m_texts.size();
    while (true) {
        const qsizetype runStart = m_pos;
        while (!atEnd() && peek() != u'"' && peek() != u'\\')
            ++m_pos;
        m_tree.m_texts.append(m_text.sliced(runStart, m_pos - runStart));
        if (atEnd())
            return false;
        if (peek() == u'"') {
            ++m_pos;
            return fitsLength(m_tree.m_texts.size() - offset, length);
        }
        ++m_pos; // backslash
        if (!parseEscape())
            return false;
    }
}

bool JsonParser::parseEscape() {
    if (atEnd())
        return false;
    const char16_t c = peek();
    ++m_pos;
    char16_t decoded = 0;
    switch (c) {
    case u'"':
    case u'\\':
    case u'/':
        decoded = c;
        break;
    case u'b':
        decoded = u'\b';
        break;
    case u'f':
        decoded = u'\f';
        break;
    case u'n':
        decoded = u'\n';
        break;
    case u'r':
        decoded = u'\r';
        break;
    case u't':
        decoded = u'\t';
        break;
    case u'u':
        for (int k = 0; k < 4; ++k) {
            const char16_t h = peek();
            int value = -1;
            if (h >= u'0' && h <= u'9')
                value = h - u'0';
            else if (h >= u'a' && h <= u'f')
                value = h - u'a' + 10;
            else if (h >= u'A' && h <= u'F')
                value = h - u'A' + 10;
            if (value < 0)
                return false;
            decoded = static_cast<char16_t>(decoded * 16 + value);
            ++m_pos;
        }
        break;
    default:
        return false;
    }
    m_tree.m_texts.append(QChar(decoded));
    return true;
}

bool JsonParser::parseDigits() {
    const qsizetype start = m_pos;
    while (!atEnd() && peek() >= u'0' && peek() <= u'9')
        ++m_pos;
    return m_pos > start;
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, kept as written.
bool JsonParser::parseNumber(qint32& length) {
    const qsizetype start = m_pos;
    if (peek() == u'-')
        ++m_pos;
    if (peek() == u'0')
        ++m_pos;
    else if (!parseDigits())
        return false;
    if (peek() == u'.') {
        ++m_pos;
        if (!parseDigits())
            return false;
    }
    if (peek() == u'e' || peek() == u'E') {
        ++m_pos;
        if (peek() == u'+' || peek() == u'-')
            ++m_pos;
        if (!parseDigits())
            return false;
    }
    m_tree.m_texts.append(m_text.sliced(start, m_pos - start));
    return fitsLength(m_pos - start, length);
}

} // namespace etiket
