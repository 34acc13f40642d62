#pragma once

#include <QChar>
#include <QString>

namespace report {

// The runtime's general number format: at most 15 significant digits, no trailing
// fraction zeros, no thousands separator; exponent form (1E15, 1,5E-5) outside
// 1E-4 <= |value| < 1E15. Infinite and NaN values are the caller's to reject.
QString formatGeneralFloat(double value, QChar decimalSeparator);

} // namespace report
