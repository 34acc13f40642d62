#pragma once

#include "report/model/enums.h"
#include "report/model/page.h"
#include "report/model/report_definition.h"

namespace report {

// The new report the designer makes: one data page "Data", one report page "Page1" with 10 mm
// margins on the given paper (unknown codes fall back to A4), no bands, no objects, and a
// script of an empty main block.
ReportDefinition newBlankReport(int paperSizeCode = kA4PaperSize,
                                Orientation orientation = Orientation::Portrait);

} // namespace report
