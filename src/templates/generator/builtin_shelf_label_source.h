#pragma once

#include "report/model/report_definition.h"

namespace etiket::templates {

// The shelf label the report component holds from its creation until the first load, built
// field by field; the generator writes it to builtin_shelf_label.fr3.
report::ReportDefinition builtinShelfLabelSource();

} // namespace etiket::templates
