#pragma once

#include "report/format/format_settings.h"

#include <QString>

namespace report {

// The runtime's FormatFloat. Pattern characters:
//   0      digit, or 0 where the value has none
//   #      digit, or nothing where the value has none
//   .      the first one places the decimal separator (shown only when fraction digits
//          follow); later ones are ignored
//   ,      anywhere: group the integer digits by three with the thousands separator
//   E+ E- e+ e-  scientific notation; the 0s that follow give the minimum exponent digits
//          (at most four); E+ always shows the exponent's sign, E- only a minus
//   '...' "..."  literal text; any other character is copied as it stands
//   ;      separates sections: positive;negative;zero. With one section a negative value gets
//          a leading minus sign; an empty or missing negative or zero section falls back to
//          the first; an empty first section (or pattern) gives the general format with 15
//          significant digits.
// Integer digits beyond the placeholders come out at the first placeholder. Values round half
// away from zero to the placeholders; one that rounds to zero takes the zero section and no
// sign.
QString formatFloatPattern(const QString& pattern, double value, const FormatSettings& settings);

} // namespace report
