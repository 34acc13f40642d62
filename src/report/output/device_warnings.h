#pragma once

#include "report/engine/prepared_report.h"

#include <QStringList>

#include <vector>

namespace report {

// What only the output device can tell about prepared pages: barcodes whose module, rounded to
// the device's whole dots, falls under their symbology's minimum (naming the object, the
// module in mm and the resolution). `pages` are zero-based; each problem is listed once.
QStringList deviceWarnings(const PreparedReport& report, const std::vector<int>& pages,
                           double dotsPerInch);

} // namespace report
