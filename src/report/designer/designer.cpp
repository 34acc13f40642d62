#include "report/designer/designer.h"

#include "report/designer/designer_window.h"
#include "report/model/blank_report.h"

namespace report {

DesignResult designReport(QWidget* parent, ReportDefinition& definition, QString& fileName,
                          const DesignerHost& host) {
    ReportDefinition start = definition.isEmpty()
                                 ? newBlankReport(host.defaultPaperSize, host.defaultOrientation)
                                 : definition;
    designer::DesignDocument document(std::move(start), fileName);
    designer::DesignerWindow window(document, host, parent);
    if (definition.isEmpty())
        window.offerNewLabel();
    window.exec();
    definition = document.definition();
    fileName = document.fileName();
    DesignResult result;
    result.saved = window.savedOnce();
    result.discardedChanges = window.discardedChanges();
    return result;
}

} // namespace report
