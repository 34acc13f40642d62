#include "report/model/blank_report.h"

#include "report/model/paper.h"

namespace report {

ReportDefinition newBlankReport(int paperSizeCode, Orientation orientation) {
    ReportDefinition definition;
    // The main block a script needs, ready for the first event procedure.
    definition.scriptText = QStringLiteral("begin\n\nend.\n");
    definition.dataPages.push_back(DataPage{});

    ReportPage page;
    page.name = QStringLiteral("Page1");
    if (!paperSizeMm(paperSizeCode))
        paperSizeCode = kA4PaperSize;
    applyPaper(page, paperSizeCode, orientation);
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 10;
    definition.pages.push_back(std::move(page));
    return definition;
}

} // namespace report
