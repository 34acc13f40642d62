#pragma once

#include "report/model/report_definition.h"

#include <QByteArray>

namespace etiket {

// The built-in shelf label (89.9 x 30 mm: name, price with the lira sign, barcode whose kind
// follows the barcode's length, domestic-production badge), as stored with the program in the
// template format. It is what the report component holds until the first template is loaded.
QByteArray builtinShelfLabelFile();
report::ReportDefinition builtinShelfLabel();

} // namespace etiket
