#pragma once

#include "report/model/report_definition.h"

namespace report {

// Whether the report asks for the number of pages anywhere (a text's [TotalPages#], a
// variable, the script's Engine.TotalPages). Such a report is prepared twice even when the
// template did not ask for it: a first pass that knows no page count would print "of 0".
bool usesTotalPages(const ReportDefinition& definition);

} // namespace report
