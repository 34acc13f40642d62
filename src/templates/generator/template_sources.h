#pragma once

#include "report/model/report_definition.h"

#include <QString>

#include <vector>

namespace etiket::templates {

// A committed template and the code that builds it.
struct TemplateSource {
    QString path; // relative to the source root
    report::ReportDefinition (*build)();
};

const std::vector<TemplateSource>& templateSources();

} // namespace etiket::templates
