#include "report/engine/style_application.h"

#include "report/model/lookup.h"

namespace report {

void applyReportStyles(ReportDefinition& definition,
                       const std::function<void(const QString&, const QString&)>& warn) {
    for (ReportPage& page : definition.pages)
        forEachObject(page, [&](ReportObject& object) {
            const ObjectBase& base = objectBase(object);
            if (base.style.isEmpty())
                return;
            if (const Style* style = findStyle(definition.styles, base.style))
                applyStyle(*style, object);
            else
                warn(base.name, QStringLiteral("No style \"%1\"; the object keeps its own look")
                                    .arg(base.style));
        });
}

} // namespace report
