#include "report/designer/style_commands.h"

#include "report/model/lookup.h"

namespace report::designer {

bool setReportStyles(DesignDocument& document, const std::vector<Style>& styles) {
    return document.edit(QStringLiteral("Stiller"), [&](ReportDefinition& d) {
        d.styles = styles;
        for (ReportPage& page : d.pages)
            forEachObject(page, [&](ReportObject& object) {
                if (const Style* style = findStyle(d.styles, objectBase(object).style))
                    applyStyle(*style, object);
            });
        return true;
    });
}

} // namespace report::designer
