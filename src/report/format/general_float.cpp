#include "report/format/general_float.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace report {

namespace {

constexpr int kSignificantDigits = 15;

struct DecimalDigits {
    bool negative = false;
    std::string digits; // at least one, no trailing zeros
    int exponent = 0;   // value = d.ddd x 10^exponent
};

// Rounds a finite, non-zero value to 15 significant digits, so the exponent is that of the
// rounded value (999999999999999.9 becomes 1E15).
DecimalDigits roundToSignificantDigits(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t exponentMark = text.find('e');
    std::string_view mantissa = text.substr(0, exponentMark); // "-d.dddddddddddddd"

    DecimalDigits decimal;
    if (mantissa.front() == '-') {
        decimal.negative = true;
        mantissa.remove_prefix(1);
    }
    decimal.digits.push_back(mantissa.front());
    if (mantissa.size() > 2)
        decimal.digits.append(mantissa.substr(2));
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0')
        decimal.digits.pop_back();
    std::from_chars(text.data() + exponentMark + 1 + (text[exponentMark + 1] == '+'),
                    text.data() + text.size(), decimal.exponent);
    return decimal;
}

QLatin1StringView latin1(std::string_view text) {
    return QLatin1StringView(text.data(), static_cast<qsizetype>(text.size()));
}

QString plainNotation(const DecimalDigits& d, QChar separator) {
    QString out;
    if (d.exponent >= 0) {
        const auto integerDigits = static_cast<size_t>(d.exponent) + 1;
        const std::string_view whole = std::string_view(d.digits).substr(0, integerDigits);
        out.append(latin1(whole));
        out.append(QString(static_cast<qsizetype>(integerDigits - whole.size()), u'0'));
        if (d.digits.size() > integerDigits) {
            out.append(separator);
            out.append(latin1(std::string_view(d.digits).substr(integerDigits)));
        }
        return out;
    }
    out.append(u'0');
    out.append(separator);
    out.append(QString(-d.exponent - 1, u'0'));
    out.append(latin1(d.digits));
    return out;
}

QString exponentNotation(const DecimalDigits& d, QChar separator) {
    QString out;
    out.append(QLatin1Char(d.digits.front()));
    if (d.digits.size() > 1) {
        out.append(separator);
        out.append(latin1(std::string_view(d.digits).substr(1)));
    }
    out.append(u'E');
    if (d.exponent < 0)
        out.append(u'-');
    out.append(QString::number(std::abs(d.exponent)));
    return out;
}

} // namespace

QString formatGeneralFloat(double value, QChar decimalSeparator) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");

    const DecimalDigits decimal = roundToSignificantDigits(value);
    const bool plain = decimal.exponent >= -4 && decimal.exponent < kSignificantDigits;
    const QString body = plain ? plainNotation(decimal, decimalSeparator)
                               : exponentNotation(decimal, decimalSeparator);
    return decimal.negative ? u'-' + body : body;
}

} // namespace report
