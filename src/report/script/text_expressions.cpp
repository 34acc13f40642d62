#include "report/script/text_expressions.h"

namespace report {

namespace {

// The end of the expression that starts after an opening delimiter at `from`: the index of its
// closing delimiter, or -1.
qsizetype findClose(QStringView text, qsizetype from, QStringView open, QStringView close) {
    int depth = 1;
    qsizetype i = from;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = text.indexOf(c, i + 1);
            if (end < 0)
                return -1;
            i = end + 1;
            continue;
        }
        if (text.mid(i).startsWith(close)) {
            if (--depth == 0)
                return i;
            i += close.size();
            continue;
        }
        if (text.mid(i).startsWith(open)) {
            ++depth;
            i += open.size();
            continue;
        }
        ++i;
    }
    return -1;
}

void appendLiteral(QList<TextPart>& parts, QStringView literal) {
    if (literal.isEmpty())
        return;
    if (!parts.isEmpty() && !parts.back().isExpression)
        parts.back().text += literal;
    else
        parts.append(TextPart{false, literal.toString()});
}

} // namespace

QList<TextPart> splitTextExpressions(QStringView text, QStringView open, QStringView close) {
    QList<TextPart> parts;
    if (open.isEmpty() || close.isEmpty()) {
        appendLiteral(parts, text);
        return parts;
    }
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype start = text.indexOf(open, pos);
        if (start < 0)
            break;
        const qsizetype end = findClose(text, start + open.size(), open, close);
        if (end < 0)
            break;
        const QStringView inner = text.mid(start + open.size(), end - start - open.size());
        if (inner.trimmed().isEmpty()) {
            appendLiteral(parts, text.mid(pos, end + close.size() - pos));
        } else {
            appendLiteral(parts, text.mid(pos, start - pos));
            parts.append(TextPart{true, inner.toString()});
        }
        pos = end + close.size();
    }
    appendLiteral(parts, text.mid(pos));
    return parts;
}

QString expandTextExpressions(QStringView text, QStringView open, QStringView close,
                              const std::function<QString(const QString& expression)>& evaluate) {
    QString out;
    for (const TextPart& part : splitTextExpressions(text, open, close))
        out += part.isExpression ? evaluate(part.text) : part.text;
    return out;
}

} // namespace report
