#pragma once

#include "report/format/format_settings.h"

#include <QString>
#include <QtGlobal>

namespace report {

// FloatToStr: the general format with 15 significant digits and the settings' decimal
// separator; "NAN", "INF" and "-INF" for the values that are not finite.
QString floatToStr(double value, const FormatSettings& settings);

// IntToStr.
QString intToStr(qint64 value);

// StrToFloat: optional blanks (U+0020), an optional sign, digits with at most one decimal
// separator (the settings' one; at least one digit in all), an optional exponent (E or e,
// optional sign, digits), optional blanks. No thousands separators. A value beyond the range
// of a double fails; one too small for it gives zero.
double strToFloat(const QString& text, const FormatSettings& settings, bool* ok);
// The same with an explicit decimal separator.
double strToFloat(const QString& text, const QString& decimalSeparator, bool* ok);
// Throws FormatError "'text' is not a valid floating point value".
double strToFloatChecked(const QString& text, const FormatSettings& settings);

// StrToInt by the integer text rule: leading blanks (U+0020 only), at most one sign, then
// decimal digits within the 32-bit range, or a hexadecimal prefix ($, x, X, 0x, 0X) and at
// most eight significant hexadecimal digits taken as a 32-bit two's-complement pattern (which
// a minus sign negates); nothing after the digits.
qint32 strToInt(const QString& text, bool* ok);
// Throws FormatError "'text' is not a valid integer value".
qint32 strToIntChecked(const QString& text);

} // namespace report
