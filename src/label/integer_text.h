#pragma once

#include <QStringView>

#include <optional>

namespace etiket {

// Reads a whole text as a 32-bit integer, or gives nothing. Accepted: leading spaces
// (U+0020 only); at most one sign; then either decimal digits whose signed value fits
// 32 bits, or one of the prefixes $ x X 0x 0X and hexadecimal digits, at most eight after
// the leading zeros, taken as a 32-bit two's-complement pattern ($FFFFFFFF is -1) that a
// minus sign negates (wrapping, so -$80000000 stays -2147483648). Nothing may follow.
std::optional<qint32> parseIntegerText(QStringView text);

} // namespace etiket
