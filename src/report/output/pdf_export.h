#pragma once

#include "report/engine/prepared_report.h"
#include "report/output/output_progress.h"
#include "report/output/output_result.h"

#include <QString>

namespace report {

struct PdfOptions {
    QString title;
    QString creator = QStringLiteral("etiket");
    int resolution = 1200; // dots per inch of the PDF's drawing grid
};

// Writes the pages as one vector PDF: every page on its own exact paper, text as text with
// its fonts embedded once. Pages that draw alike share one content stream. The file appears
// only when it is complete; `progress` hears of each distinct page drawn and may stop the
// export, which then writes nothing.
OutputResult exportPdf(const PreparedReportPtr& report, const QString& fileName,
                       const PdfOptions& options = {}, const OutputProgress& progress = {});

} // namespace report
