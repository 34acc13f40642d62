#include "report/script/edit_mask.h"

namespace report {

namespace {

struct MaskParts {
    QString body;
    bool valueHoldsLiterals = true;
    QChar blank = u'_';
};

// The index of the last ';' that is not escaped by '\', before `end`; -1 when none.
qsizetype lastSeparator(const QString& mask, qsizetype end) {
    for (qsizetype i = end - 1; i >= 0; --i)
        if (mask[i] == u';' && (i == 0 || mask[i - 1] != u'\\'))
            return i;
    return -1;
}

MaskParts splitMask(const QString& mask) {
    MaskParts parts{mask};
    const qsizetype last = lastSeparator(mask, mask.size());
    if (last < 0)
        return parts;
    const qsizetype previous = lastSeparator(mask, last);
    if (previous >= 0) {
        parts.body = mask.left(previous);
        parts.valueHoldsLiterals = mask.mid(previous + 1, last - previous - 1).trimmed() != u"0";
        if (last + 1 < mask.size())
            parts.blank = mask[last + 1];
    } else {
        parts.body = mask.left(last);
        parts.valueHoldsLiterals = mask.mid(last + 1).trimmed() != u"0";
    }
    return parts;
}

bool isPlace(QChar c) {
    switch (c.unicode()) {
    case u'0':
    case u'9':
    case u'#':
    case u'L':
    case u'l':
    case u'A':
    case u'a':
    case u'C':
    case u'c':
        return true;
    default:
        return false;
    }
}

} // namespace

QString formatMaskText(const QString& mask, const QString& value, const FormatSettings& settings) {
    const MaskParts parts = splitMask(mask);
    const QString& body = parts.body;
    enum class Case { Keep, Upper, Lower } letterCase = Case::Keep;
    QString out;
    qsizetype next = 0; // the value's next character
    auto literal = [&](const QString& text) {
        out += text;
        if (parts.valueHoldsLiterals && value.mid(next).startsWith(text))
            next += text.size();
    };
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar m = body[i];
        if (m == u'>' || m == u'<') {
            if (m == u'<' && i + 1 < body.size() && body[i + 1] == u'>') {
                letterCase = Case::Keep;
                ++i;
            } else {
                letterCase = m == u'>' ? Case::Upper : Case::Lower;
            }
        } else if (m == u'!') {
            continue;
        } else if (m == u'\\' && i + 1 < body.size()) {
            literal(QString(body[++i]));
        } else if (m == u'/') {
            literal(settings.dateSeparator);
        } else if (m == u':') {
            literal(settings.timeSeparator);
        } else if (m == u'_') {
            literal(QStringLiteral(" "));
        } else if (isPlace(m)) {
            if (next >= value.size()) {
                out += parts.blank;
                continue;
            }
            const QString one(value[next++]);
            out += letterCase == Case::Upper   ? settings.casing.toUpper(one)
                   : letterCase == Case::Lower ? settings.casing.toLower(one)
                                               : one;
        } else {
            literal(QString(m));
        }
    }
    return out;
}

} // namespace report
