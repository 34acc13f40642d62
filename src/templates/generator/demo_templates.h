#pragma once

#include "report/model/report_definition.h"

namespace etiket::templates {

// The demo label templates: a vertical shelf label (50 x 70 mm), a horizontal one
// (100 x 40 mm) and a product label (50 x 30 mm), each a master data band over DataEtiket so
// that every copy prints as a page of its own.
report::ReportDefinition verticalShelfLabel();
report::ReportDefinition horizontalShelfLabel();
report::ReportDefinition productLabel();

} // namespace etiket::templates
