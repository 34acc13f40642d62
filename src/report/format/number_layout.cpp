#include "report/format/number_layout.h"

#include "report/format/currency_shapes.h"
#include "report/format/decimal_digits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace report {

namespace {

QString nonFiniteText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString exponentDigits(int exponent, int minDigits) {
    QString digits = QString::number(std::abs(exponent));
    if (digits.size() < minDigits)
        digits.prepend(QString(minDigits - digits.size(), u'0'));
    return digits;
}

// The unsigned fixed text of already rounded digits.
QString unsignedFixed(const DecimalDigits& digits, int decimals, bool grouped,
                      const FormatSettings& settings) {
    std::string integer = digits.integerDigits();
    if (integer.empty())
        integer = "0";
    QString text = groupedDigits(integer, grouped ? settings.thousandSeparator : QString());
    if (decimals > 0)
        text += settings.decimalSeparator + QString::fromStdString(digits.fractionDigits(decimals));
    return text;
}

} // namespace

QString groupedDigits(const std::string& integerDigits, const QString& thousandSeparator) {
    QString text;
    const int count = int(integerDigits.size());
    for (int i = 0; i < count; ++i) {
        text += QChar(integerDigits[std::size_t(i)]);
        const int placesLeft = count - 1 - i;
        if (placesLeft > 0 && placesLeft % 3 == 0)
            text += thousandSeparator;
    }
    return text;
}

QString fixedNumberText(double value, int decimals, bool grouped, const FormatSettings& settings) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const DecimalDigits digits = DecimalDigits::fromDouble(value).roundedToFraction(decimals);
    const QString text = unsignedFixed(digits, decimals, grouped, settings);
    return digits.isNegative() && !digits.isZero() ? u'-' + text : text;
}

QString exponentNumberText(double value, int precision, const FormatSettings& settings) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const DecimalDigits digits = DecimalDigits::fromDouble(value).roundedToSignificant(precision);
    std::string mantissa = digits.digits();
    mantissa.resize(std::size_t(precision), '0');
    if (digits.isZero())
        mantissa.assign(std::size_t(precision), '0');
    QString text;
    if (digits.isNegative() && !digits.isZero())
        text += u'-';
    text += QChar(mantissa[0]);
    if (precision > 1)
        text += settings.decimalSeparator + QString::fromStdString(mantissa.substr(1));
    const int exponent = digits.isZero() ? 0 : digits.exponent() - 1;
    text += u'E';
    text += exponent < 0 ? u'-' : u'+';
    text += exponentDigits(exponent, 3);
    return text;
}

QString generalNumberText(double value, int precision, int minExponentDigits,
                          const FormatSettings& settings) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const DecimalDigits digits = DecimalDigits::fromDouble(value).roundedToSignificant(precision);
    if (digits.isZero())
        return QStringLiteral("0");
    const QString sign = digits.isNegative() ? QStringLiteral("-") : QString();
    const std::string& d = digits.digits();
    const int exponent = digits.exponent();
    if (exponent > precision || exponent < -3) {
        QString text = sign + QChar(d[0]);
        if (d.size() > 1)
            text += settings.decimalSeparator + QString::fromStdString(d.substr(1));
        const int shown = exponent - 1;
        text += u'E';
        if (shown < 0)
            text += u'-';
        return text + exponentDigits(shown, minExponentDigits);
    }
    std::string integer = digits.integerDigits();
    if (integer.empty())
        integer = "0";
    const int decimals = std::max(0, int(d.size()) - exponent);
    QString text = sign + QString::fromStdString(integer);
    if (decimals > 0)
        text += settings.decimalSeparator + QString::fromStdString(digits.fractionDigits(decimals));
    return text;
}

QString currencyNumberText(double value, int decimals, const FormatSettings& settings) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const DecimalDigits digits = DecimalDigits::fromDouble(value).roundedToFraction(decimals);
    const QString amount = unsignedFixed(digits, decimals, true, settings);
    const bool negative = digits.isNegative() && !digits.isZero();
    const char* shape =
        negative
            ? currency::kNegativeShapes[std::size_t(
                  std::clamp(settings.negativeCurrencyFormat, 0, 15))]
            : currency::kPositiveShapes[std::size_t(std::clamp(settings.currencyFormat, 0, 3))];
    QString text;
    for (const char* p = shape; *p; ++p) {
        if (*p == '$')
            text += settings.currencyString;
        else if (*p == 'N')
            text += amount;
        else
            text += QChar(*p);
    }
    return text;
}

} // namespace report
