#include "report/format/number_text.h"

#include "report/format/format_error.h"
#include "report/format/general_float.h"

#include <charconv>
#include <cmath>
#include <string>

namespace report {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int hexValue(QChar c) {
    if (isAsciiDigit(c))
        return c.unicode() - '0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - 'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - 'A' + 10;
    return -1;
}

void setOk(bool* ok, bool value) {
    if (ok)
        *ok = value;
}

} // namespace

QString floatToStr(double value, const FormatSettings& settings) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // The general format writes nothing but digits, sign, 'E' and its separator, so a '.'
    // stand-in can be swapped for a separator of any length.
    QString text = formatGeneralFloat(value, u'.');
    text.replace(u'.', settings.decimalSeparator);
    return text;
}

QString intToStr(qint64 value) {
    return QString::number(value);
}

double strToFloat(const QString& text, const FormatSettings& settings, bool* ok) {
    return strToFloat(text, settings.decimalSeparator, ok);
}

double strToFloat(const QString& text, const QString& decimalSeparator, bool* ok) {
    setOk(ok, false);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text.at(i) == u' ')
        ++i;

    std::string number;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        if (text.at(i) == u'-')
            number += '-';
        ++i;
    }
    int digitCount = 0;
    int significantIntegerDigits = 0;
    int leadingFractionZeros = 0;
    bool seenNonZero = false;
    while (i < n && isAsciiDigit(text.at(i))) {
        const char digit = char(text.at(i).unicode());
        if (digit != '0' || seenNonZero) {
            seenNonZero = true;
            ++significantIntegerDigits;
        }
        number += digit;
        ++digitCount;
        ++i;
    }
    if (!decimalSeparator.isEmpty() && QStringView(text).mid(i).startsWith(decimalSeparator)) {
        i += decimalSeparator.size();
        number += '.';
        while (i < n && isAsciiDigit(text.at(i))) {
            const char digit = char(text.at(i).unicode());
            if (!seenNonZero) {
                if (digit == '0')
                    ++leadingFractionZeros;
                else
                    seenNonZero = true;
            }
            number += digit;
            ++digitCount;
            ++i;
        }
    }
    if (digitCount == 0)
        return 0.0;

    long long exponent = 0;
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        ++i;
        number += 'e';
        bool negativeExponent = false;
        if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
            negativeExponent = text.at(i) == u'-';
            number += char(text.at(i).unicode());
            ++i;
        }
        int exponentDigits = 0;
        while (i < n && isAsciiDigit(text.at(i))) {
            number += char(text.at(i).unicode());
            if (exponent < 100000000)
                exponent = exponent * 10 + (text.at(i).unicode() - '0');
            ++exponentDigits;
            ++i;
        }
        if (exponentDigits == 0)
            return 0.0;
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && text.at(i) == u' ')
        ++i;
    if (i != n)
        return 0.0;

    double value = 0.0;
    const char* begin = number.data();
    const char* end = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc::result_out_of_range) {
        // Decimal magnitude of the first significant digit decides overflow or underflow.
        const long long magnitude =
            (significantIntegerDigits > 0 ? significantIntegerDigits : -leadingFractionZeros) +
            exponent;
        if (!seenNonZero || magnitude < 0) {
            setOk(ok, true);
            return number.front() == '-' ? -0.0 : 0.0;
        }
        return 0.0;
    }
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return 0.0;
    setOk(ok, true);
    return value;
}

double strToFloatChecked(const QString& text, const FormatSettings& settings) {
    bool ok = false;
    const double value = strToFloat(text, settings, &ok);
    if (!ok)
        throw FormatError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

qint32 strToInt(const QString& text, bool* ok) {
    setOk(ok, false);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i >= n)
        return 0;

    qsizetype hexStart = -1;
    if (text.at(i) == u'$' || text.at(i) == u'x' || text.at(i) == u'X')
        hexStart = i + 1;
    else if (text.at(i) == u'0' && i + 1 < n && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X'))
        hexStart = i + 2;

    if (hexStart >= 0) {
        if (hexStart >= n)
            return 0;
        quint32 bits = 0;
        int significant = 0;
        for (qsizetype j = hexStart; j < n; ++j) {
            const int digit = hexValue(text.at(j));
            if (digit < 0)
                return 0;
            if (significant > 0 || digit != 0)
                ++significant;
            if (significant > 8)
                return 0;
            bits = (bits << 4) | quint32(digit);
        }
        setOk(ok, true);
        return qint32(negative ? 0u - bits : bits);
    }

    qint64 magnitude = 0;
    for (qsizetype j = i; j < n; ++j) {
        if (!isAsciiDigit(text.at(j)))
            return 0;
        magnitude = magnitude * 10 + (text.at(j).unicode() - '0');
        if (magnitude > qint64(2147483648))
            return 0;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value > qint64(2147483647))
        return 0;
    setOk(ok, true);
    return qint32(value);
}

qint32 strToIntChecked(const QString& text) {
    bool ok = false;
    const qint32 value = strToInt(text, &ok);
    if (!ok)
        throw FormatError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace report
