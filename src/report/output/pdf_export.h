#pragma once

#include "report/engine/prepared_report.h"
#include "report/output/output_result.h"

#include <QString>

namespace report {

struct PdfOptions {
    QString title;
    QString creator = QStringLiteral("etiket");
    int resolution = 1200; // dots per inch of the PDF's drawing grid
};

// Writes the pages as one vector PDF: every page on its own exact paper, text as text with
// its fonts embedded. The file appears only when it is complete.
OutputResult exportPdf(const PreparedReportPtr& report, const QString& fileName,
                       const PdfOptions& options = {});

} // namespace report
