#pragma once

#include "report/model/report_definition.h"

#include <functional>

namespace report {

// Gives every object that names a style of the report that style's look, before the run, so
// that scripts see and may still change the result. `warn(object, message)` hears of names the
// report has no style for; such objects keep their own look.
void applyReportStyles(ReportDefinition& definition,
                       const std::function<void(const QString&, const QString&)>& warn);

} // namespace report
