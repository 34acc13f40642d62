#include "report/script/lexer.h"

#include <array>
#include <cmath>
#include <utility>

namespace report::script {

namespace {

struct Keyword {
    const char* text;
    TokenKind kind;
};

constexpr std::array kKeywords{
    Keyword{"and", TokenKind::And},
    Keyword{"array", TokenKind::Array},
    Keyword{"begin", TokenKind::Begin},
    Keyword{"case", TokenKind::Case},
    Keyword{"const", TokenKind::Const},
    Keyword{"div", TokenKind::Div},
    Keyword{"do", TokenKind::Do},
    Keyword{"downto", TokenKind::Downto},
    Keyword{"else", TokenKind::Else},
    Keyword{"end", TokenKind::End},
    Keyword{"except", TokenKind::Except},
    Keyword{"finally", TokenKind::Finally},
    Keyword{"for", TokenKind::For},
    Keyword{"function", TokenKind::Function},
    Keyword{"if", TokenKind::If},
    Keyword{"in", TokenKind::In},
    Keyword{"mod", TokenKind::Mod},
    Keyword{"not", TokenKind::Not},
    Keyword{"of", TokenKind::Of},
    Keyword{"or", TokenKind::Or},
    Keyword{"procedure", TokenKind::Procedure},
    Keyword{"program", TokenKind::Program},
    Keyword{"raise", TokenKind::Raise},
    Keyword{"record", TokenKind::Record},
    Keyword{"repeat", TokenKind::Repeat},
    Keyword{"shl", TokenKind::Shl},
    Keyword{"shr", TokenKind::Shr},
    Keyword{"then", TokenKind::Then},
    Keyword{"to", TokenKind::To},
    Keyword{"try", TokenKind::Try},
    Keyword{"type", TokenKind::Type},
    Keyword{"until", TokenKind::Until},
    Keyword{"uses", TokenKind::Uses},
    Keyword{"var", TokenKind::Var},
    Keyword{"while", TokenKind::While},
    Keyword{"with", TokenKind::With},
    Keyword{"xor", TokenKind::Xor},
};

bool equalsAsciiIgnoringCase(QStringView text, const char* word) {
    qsizetype i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= text.size())
            return false;
        char16_t c = text[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + (u'a' - u'A'));
        if (c != char16_t(word[i]))
            return false;
    }
    return i == text.size();
}

int hexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool isDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

bool isIdentifierStart(QChar c) {
    return c == u'_' ||
           (c.unicode() < 128 ? (c.toLatin1() | 0x20) >= 'a' && (c.toLatin1() | 0x20) <= 'z'
                              : c.isLetter());
}

bool isIdentifierPart(QChar c) {
    return isIdentifierStart(c) || isDigit(c);
}

Lexer::Lexer(QStringView source)
    : m_source(source) {}

QChar Lexer::peek(qsizetype offset) const {
    const qsizetype at = m_pos + offset;
    return at < m_source.size() ? m_source[at] : QChar();
}

void Lexer::advance(qsizetype count) {
    for (qsizetype i = 0; i < count && m_pos < m_source.size(); ++i) {
        if (m_source[m_pos] == u'\n') {
            ++m_line;
            m_column = 1;
        } else {
            ++m_column;
        }
        ++m_pos;
    }
}

bool Lexer::skipBlanksAndComments(LexError& error) {
    for (;;) {
        const QChar c = peek();
        if (c.isNull() && m_pos >= m_source.size())
            return true;
        if (c.isSpace() || c == QChar(0)) {
            advance();
            continue;
        }
        if (c == u'/' && peek(1) == u'/') {
            while (m_pos < m_source.size() && peek() != u'\n')
                advance();
            continue;
        }
        if (c == u'{' || (c == u'(' && peek(1) == u'*')) {
            const int line = m_line;
            const int column = m_column;
            const bool brace = c == u'{';
            advance(brace ? 1 : 2);
            for (;;) {
                if (m_pos >= m_source.size()) {
                    error = {line, column, QStringLiteral("Unterminated comment")};
                    return false;
                }
                if (brace && peek() == u'}') {
                    advance();
                    break;
                }
                if (!brace && peek() == u'*' && peek(1) == u')') {
                    advance(2);
                    break;
                }
                advance();
            }
            continue;
        }
        return true;
    }
}

bool Lexer::next(Token& token, LexError& error) {
    if (!skipBlanksAndComments(error))
        return false;
    token.line = m_line;
    token.column = m_column;
    if (m_pos >= m_source.size()) {
        token.kind = TokenKind::EndOfText;
        return true;
    }
    const QChar c = peek();
    if (isIdentifierStart(c)) {
        if (!readBareFieldReference(token))
            readIdentifier(token);
        return true;
    }
    if (isDigit(c) || (c == u'$' && hexDigitValue(peek(1)) >= 0))
        return readNumber(token, error);
    if (c == u'\'' || c == u'#')
        return readString(token, error);

    auto symbol = [&](TokenKind kind, qsizetype length) {
        token.kind = kind;
        advance(length);
        return true;
    };
    const QChar n = peek(1);
    switch (c.unicode()) {
    case u'+':
        return symbol(TokenKind::Plus, 1);
    case u'-':
        return symbol(TokenKind::Minus, 1);
    case u'*':
        return symbol(TokenKind::Star, 1);
    case u'/':
        return symbol(TokenKind::Slash, 1);
    case u'=':
        return symbol(TokenKind::Equal, 1);
    case u'<':
        if (n == u'>')
            return symbol(TokenKind::NotEqual, 2);
        if (n == u'=')
            return symbol(TokenKind::LessEqual, 2);
        if (readAngleReference(token))
            return true;
        return symbol(TokenKind::Less, 1);
    case u'>':
        if (n == u'=')
            return symbol(TokenKind::GreaterEqual, 2);
        return symbol(TokenKind::Greater, 1);
    case u':':
        if (n == u'=')
            return symbol(TokenKind::Assign, 2);
        return symbol(TokenKind::Colon, 1);
    case u'(':
        return symbol(TokenKind::LeftParen, 1);
    case u')':
        return symbol(TokenKind::RightParen, 1);
    case u'[':
        return symbol(TokenKind::LeftBracket, 1);
    case u']':
        return symbol(TokenKind::RightBracket, 1);
    case u',':
        return symbol(TokenKind::Comma, 1);
    case u';':
        return symbol(TokenKind::Semicolon, 1);
    case u'.':
        if (n == u'.')
            return symbol(TokenKind::DotDot, 2);
        return symbol(TokenKind::Dot, 1);
    case u'^':
        return symbol(TokenKind::Caret, 1);
    case u'@':
        return symbol(TokenKind::At, 1);
    default:
        break;
    }
    error = {m_line, m_column, QStringLiteral("Unexpected character '%1'").arg(c)};
    return false;
}

void Lexer::readIdentifier(Token& token) {
    const qsizetype start = m_pos;
    while (m_pos < m_source.size() && isIdentifierPart(peek()))
        advance();
    // The engine's own values are spelt Page#, Line#, TotalPages#. A character code cannot
    // follow an identifier directly, so a '#' without a digit after it belongs to the name.
    if (peek() == u'#' && !isDigit(peek(1)) && peek(1) != u'$')
        advance();
    const QStringView word = m_source.mid(start, m_pos - start);
    token.kind = TokenKind::Identifier;
    for (const Keyword& keyword : kKeywords) {
        if (equalsAsciiIgnoringCase(word, keyword.text)) {
            token.kind = keyword.kind;
            break;
        }
    }
    token.text = word.toString();
}

// DS."field" written without angle brackets, as memo texts do inside [ ]: an identifier directly
// followed by ." can mean nothing else in the language.
bool Lexer::readBareFieldReference(Token& token) {
    qsizetype i = m_pos;
    while (i < m_source.size() && isIdentifierPart(m_source[i]))
        ++i;
    if (i + 1 >= m_source.size() || m_source[i] != u'.' || m_source[i + 1] != u'"')
        return false;
    const qsizetype fieldStart = i + 2;
    qsizetype close = fieldStart;
    while (close < m_source.size() && m_source[close] != u'"' && m_source[close] != u'\n')
        ++close;
    if (close >= m_source.size() || m_source[close] != u'"')
        return false;
    token.kind = TokenKind::FieldReference;
    token.text = m_source.mid(m_pos, i - m_pos).toString();
    token.field = m_source.mid(fieldStart, close - fieldStart).toString();
    advance(close + 1 - m_pos);
    return true;
}

// At '<': <DS."field"> or <Name>; anything else leaves '<' to be the less-than operator.
bool Lexer::readAngleReference(Token& token) {
    qsizetype i = m_pos + 1;
    const qsizetype size = m_source.size();
    if (i >= size || m_source[i].isSpace())
        return false;
    // Dataset names may hold blanks, so the dataset part runs up to the first ." on the line.
    const qsizetype scanStart = i;
    while (i < size) {
        const QChar c = m_source[i];
        if (c == u'.' && i + 1 < size && m_source[i + 1] == u'"')
            break;
        if (c == u'>' || c == u'<' || c == u'\n' || c == u'\'' || c == u'"' || c == u'(' ||
            c == u')' || c == u';' || c == u',' || c == u'=' || c == u'[' || c == u']')
            break;
        ++i;
    }
    if (i + 1 < size && m_source[i] == u'.' && m_source[i + 1] == u'"' && i > scanStart) {
        const qsizetype fieldStart = i + 2;
        qsizetype close = fieldStart;
        while (close < size && m_source[close] != u'"' && m_source[close] != u'\n')
            ++close;
        if (close + 1 < size && m_source[close] == u'"' && m_source[close + 1] == u'>') {
            token.kind = TokenKind::FieldReference;
            token.text = m_source.mid(scanStart, i - scanStart).toString();
            token.field = m_source.mid(fieldStart, close - fieldStart).toString();
            advance(close + 2 - m_pos);
            return true;
        }
        return false;
    }
    // <Name>: a letter first, then letters, digits, '_', '#' and '.'; no blanks.
    i = scanStart;
    if (!isIdentifierStart(m_source[i]))
        return false;
    while (i < size &&
           (isIdentifierPart(m_source[i]) || m_source[i] == u'#' || m_source[i] == u'.'))
        ++i;
    if (i >= size || m_source[i] != u'>')
        return false;
    token.kind = TokenKind::VariableReference;
    token.text = m_source.mid(scanStart, i - scanStart).toString();
    advance(i + 1 - m_pos);
    return true;
}

bool Lexer::readNumber(Token& token, LexError& error) {
    const qsizetype start = m_pos;
    if (peek() == u'$') {
        advance();
        quint64 value = 0;
        bool overflow = false;
        while (hexDigitValue(peek()) >= 0) {
            if (value >> 60)
                overflow = true;
            value = (value << 4) | quint64(hexDigitValue(peek()));
            advance();
        }
        if (overflow) {
            error = {token.line, token.column, QStringLiteral("Number too large")};
            return false;
        }
        token.kind = TokenKind::IntegerLiteral;
        token.integer = qint64(value);
        token.text = m_source.mid(start, m_pos - start).toString();
        return true;
    }
    while (isDigit(peek()))
        advance();
    bool isFloat = false;
    if (peek() == u'.' && isDigit(peek(1))) {
        isFloat = true;
        advance();
        while (isDigit(peek()))
            advance();
    }
    if ((peek() == u'e' || peek() == u'E') &&
        (isDigit(peek(1)) || ((peek(1) == u'+' || peek(1) == u'-') && isDigit(peek(2))))) {
        isFloat = true;
        advance(2);
        while (isDigit(peek()))
            advance();
    }
    token.text = m_source.mid(start, m_pos - start).toString();
    bool ok = false;
    if (!isFloat) {
        token.integer = token.text.toLongLong(&ok);
        if (ok) {
            token.kind = TokenKind::IntegerLiteral;
            return true;
        }
    }
    token.number = token.text.toDouble(&ok);
    if (!ok || !std::isfinite(token.number)) {
        error = {token.line, token.column, QStringLiteral("Invalid number '%1'").arg(token.text)};
        return false;
    }
    token.kind = TokenKind::FloatLiteral;
    return true;
}

// 'It''s' and #13#10 pieces, written without blanks between them, make one literal.
bool Lexer::readString(Token& token, LexError& error) {
    QString text;
    for (;;) {
        if (peek() == u'\'') {
            const int line = m_line;
            const int column = m_column;
            advance();
            for (;;) {
                if (m_pos >= m_source.size() || peek() == u'\n') {
                    error = {line, column, QStringLiteral("Unterminated string")};
                    return false;
                }
                if (peek() == u'\'') {
                    if (peek(1) == u'\'') {
                        text += u'\'';
                        advance(2);
                        continue;
                    }
                    advance();
                    break;
                }
                text += peek();
                advance();
            }
        } else if (peek() == u'#') {
            const int line = m_line;
            const int column = m_column;
            advance();
            quint32 code = 0;
            bool any = false;
            if (peek() == u'$') {
                advance();
                while (hexDigitValue(peek()) >= 0) {
                    code = code * 16 + quint32(hexDigitValue(peek()));
                    any = true;
                    advance();
                    if (code > 0xFFFF)
                        break;
                }
            } else {
                while (isDigit(peek())) {
                    code = code * 10 + quint32(peek().unicode() - u'0');
                    any = true;
                    advance();
                    if (code > 0xFFFF)
                        break;
                }
            }
            if (!any || code > 0xFFFF) {
                error = {line, column, QStringLiteral("Invalid character code")};
                return false;
            }
            text += QChar(char16_t(code));
        } else {
            break;
        }
    }
    token.kind = TokenKind::StringLiteral;
    token.text = std::move(text);
    return true;
}

QString describeTokenKind(TokenKind kind) {
    switch (kind) {
    case TokenKind::EndOfText:
        return QStringLiteral("end of text");
    case TokenKind::Identifier:
        return QStringLiteral("Identifier");
    case TokenKind::IntegerLiteral:
    case TokenKind::FloatLiteral:
        return QStringLiteral("Number");
    case TokenKind::StringLiteral:
        return QStringLiteral("String");
    case TokenKind::FieldReference:
        return QStringLiteral("Field reference");
    case TokenKind::VariableReference:
        return QStringLiteral("Variable reference");
    case TokenKind::Plus:
        return QStringLiteral("'+'");
    case TokenKind::Minus:
        return QStringLiteral("'-'");
    case TokenKind::Star:
        return QStringLiteral("'*'");
    case TokenKind::Slash:
        return QStringLiteral("'/'");
    case TokenKind::Equal:
        return QStringLiteral("'='");
    case TokenKind::NotEqual:
        return QStringLiteral("'<>'");
    case TokenKind::Less:
        return QStringLiteral("'<'");
    case TokenKind::Greater:
        return QStringLiteral("'>'");
    case TokenKind::LessEqual:
        return QStringLiteral("'<='");
    case TokenKind::GreaterEqual:
        return QStringLiteral("'>='");
    case TokenKind::Assign:
        return QStringLiteral("':='");
    case TokenKind::LeftParen:
        return QStringLiteral("'('");
    case TokenKind::RightParen:
        return QStringLiteral("')'");
    case TokenKind::LeftBracket:
        return QStringLiteral("'['");
    case TokenKind::RightBracket:
        return QStringLiteral("']'");
    case TokenKind::Comma:
        return QStringLiteral("','");
    case TokenKind::Semicolon:
        return QStringLiteral("';'");
    case TokenKind::Colon:
        return QStringLiteral("':'");
    case TokenKind::Dot:
        return QStringLiteral("'.'");
    case TokenKind::DotDot:
        return QStringLiteral("'..'");
    case TokenKind::Caret:
        return QStringLiteral("'^'");
    case TokenKind::At:
        return QStringLiteral("'@'");
    default:
        break;
    }
    for (const Keyword& keyword : kKeywords)
        if (keyword.kind == kind)
            return QStringLiteral("'%1'").arg(QLatin1StringView(keyword.text));
    return QStringLiteral("token");
}

} // namespace report::script
