#include "label/integer_text.h"

namespace etiket {

namespace {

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

std::optional<quint32> parseHexPattern(QStringView digits) {
    if (digits.isEmpty())
        return std::nullopt;
    qsizetype significant = 0;
    quint32 pattern = 0;
    for (const QChar c : digits) {
        const int value = hexDigitValue(c);
        if (value < 0)
            return std::nullopt;
        if (pattern == 0 && value == 0)
            continue;
        if (++significant > 8)
            return std::nullopt;
        pattern = pattern << 4 | static_cast<quint32>(value);
    }
    return pattern;
}

std::optional<qint64> parseDecimalMagnitude(QStringView digits) {
    if (digits.isEmpty())
        return std::nullopt;
    qint64 magnitude = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > qint64(1) << 31)
            return std::nullopt;
    }
    return magnitude;
}

qsizetype hexPrefixLength(QStringView text) {
    if (text.startsWith(u'$') || text.startsWith(u'x') || text.startsWith(u'X'))
        return 1;
    if (text.startsWith(u"0x") || text.startsWith(u"0X"))
        return 2;
    return 0;
}

} // namespace

std::optional<qint32> parseIntegerText(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const QStringView rest = text.sliced(i);

    if (const qsizetype prefix = hexPrefixLength(rest)) {
        const std::optional<quint32> pattern = parseHexPattern(rest.sliced(prefix));
        if (!pattern)
            return std::nullopt;
        const quint32 bits = negative ? 0u - *pattern : *pattern;
        return static_cast<qint32>(bits);
    }

    const std::optional<qint64> magnitude = parseDecimalMagnitude(rest);
    if (!magnitude)
        return std::nullopt;
    const qint64 value = negative ? -*magnitude : *magnitude;
    if (value < -(qint64(1) << 31) || value > (qint64(1) << 31) - 1)
        return std::nullopt;
    return static_cast<qint32>(value);
}

} // namespace etiket
