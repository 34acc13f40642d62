#pragma once

#include "report/designer/design_document.h"
#include "report/model/style.h"

#include <vector>

namespace report::designer {

// Replaces the report's styles in one undo step and gives every object that names one of them
// its look, so that the page shows what will print.
bool setReportStyles(DesignDocument& document, const std::vector<Style>& styles);

} // namespace report::designer
