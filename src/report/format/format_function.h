#pragma once

#include "report/format/format_settings.h"

#include <QString>
#include <QVariantList>

namespace report {

// The runtime's Format: copies plain characters and replaces each specifier
//   % [index :] [-] [width] [. precision] type
// by a formatted argument. index, width and precision may be '*', taking the next argument
// (an integer). An index moves the argument cursor for the specifiers that follow. Types,
// in either letter case:
//   d  integer; precision = minimum digits (zero-padded after the sign)
//   u  integer without sign (negative values as their two's-complement pattern)
//   x  integer in upper-case hexadecimal; precision = minimum digits
//   p  integer shown as an address: eight hexadecimal digits
//   e  scientific "-d.ddd...E+ddd", precision = digits in all (default 15)
//   f  fixed, precision = decimals (default 2)
//   g  general, precision = significant digits (default 15)
//   n  like f with thousands separators
//   m  money: currency string and format from the settings, precision = decimals (default
//      the settings' currency decimals)
//   s  string; precision = maximum characters
//   %% a percent sign
// width pads with blanks on the left ('-': on the right). Floating types round half away from
// zero and also take integer arguments; d, u, x and p take integers only, s strings only.
// Throws FormatError "Format '...' invalid or incompatible with argument" for a malformed
// specifier or a wrong argument type, and "No argument for format '...'" when the arguments
// run out.
QString formatDelphi(const QString& format, const QVariantList& args,
                     const FormatSettings& settings);

} // namespace report
