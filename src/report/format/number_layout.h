#pragma once

#include "report/format/format_settings.h"

#include <QString>

#include <string>

namespace report {

// The number layouts shared by Format and the display formats. Values that are not finite
// come out as "NAN", "INF" and "-INF". A result that rounds to zero carries no minus sign.

// Digits with the thousands separator between groups of three (none when it is empty).
QString groupedDigits(const std::string& integerDigits, const QString& thousandSeparator);

// "-1234.50" (grouped: "-1,234.50"), rounded half away from zero to the given decimals.
QString fixedNumberText(double value, int decimals, bool grouped, const FormatSettings& settings);

// "-1.23450000000000E+003": precision digits in all, exponent with sign and at least three
// digits.
QString exponentNumberText(double value, int precision, const FormatSettings& settings);

// The general format at the given precision: plain notation while the integer part has at
// most precision digits and the magnitude is at least 1E-4, otherwise exponent form whose
// exponent has a minus sign only when negative and at least minExponentDigits digits.
QString generalNumberText(double value, int precision, int minExponentDigits,
                          const FormatSettings& settings);

// The amount with grouping, the given decimals and the currency string placed as the
// settings' currency formats say.
QString currencyNumberText(double value, int decimals, const FormatSettings& settings);

} // namespace report
