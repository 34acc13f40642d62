#include "report/output/pdf_export.h"

#include "report/output/identical_pages.h"
#include "report/output/page_layout.h"
#include "report/output/page_renderer.h"
#include "report/output/shared_pdf_pages.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>

namespace report {

namespace {

QString shown(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

// Draws `pages` of the report, one PDF page each, into `device`. False when it could not start
// or was stopped (result says which).
bool drawPages(const PreparedReportPtr& report, const std::vector<int>& pages, QIODevice& device,
               const PdfOptions& options, const OutputProgress& progress, OutputResult& result) {
    QPdfWriter writer(&device);
    writer.setResolution(options.resolution);
    writer.setCreator(options.creator);
    writer.setTitle(options.title);
    QPageLayout layout = pageLayoutFor(report->formatOf(pages.front()));
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    PageRenderer renderer(report);
    RenderOptions render;
    // The PDF's grid is fine enough; snapping would only move bars off their place.
    render.snapToDevicePixels = false;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        if (n > 0) {
            const QPageLayout next = pageLayoutFor(report->formatOf(pages[n]));
            if (!(next == layout)) {
                writer.setPageLayout(next);
                layout = next;
            }
            writer.newPage();
        }
        painter.resetTransform();
        PageRenderer::setUpPainter(painter);
        renderer.renderPage(painter, pages[n], render);
        result.pagesWritten = int(n + 1);
        if (progress && !progress(result.pagesWritten, int(pages.size()))) {
            result.cancelled = true;
            break;
        }
    }
    painter.end();
    return !result.cancelled;
}

} // namespace

OutputResult exportPdf(const PreparedReportPtr& report, const QString& fileName,
                       const PdfOptions& options, const OutputProgress& progress) {
    OutputResult result;
    if (!report || report->pageCount() == 0) {
        result.error = QStringLiteral("There are no pages to export");
        return result;
    }
    // Each distinct drawing is drawn once; the pages repeating one refer to it.
    const std::vector<int> first = firstPagesDrawingAlike(*report);
    std::vector<int> drawn;
    std::vector<int> drawingOf(first.size());
    std::vector<int> drawingOfPage(first.size(), -1);
    for (std::size_t page = 0; page < first.size(); ++page) {
        if (first[page] == int(page)) {
            drawingOfPage[page] = int(drawn.size());
            drawn.push_back(int(page));
        }
        drawingOf[page] = drawingOfPage[std::size_t(first[page])];
    }

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error =
            QStringLiteral("Cannot write %1: %2").arg(shown(fileName), file.errorString());
        return result;
    }
    // Qt draws the distinct pages; the file is then made of them, each on its exact paper.
    QTemporaryFile drawings;
    if (!drawings.open()) {
        result.error = QStringLiteral("Cannot write %1: no room for a temporary file: %2")
                           .arg(shown(fileName), drawings.errorString());
        return result;
    }
    if (!drawPages(report, drawn, drawings, options, progress, result)) {
        if (!result.cancelled)
            result.error = QStringLiteral("Cannot write %1").arg(shown(fileName));
        file.cancelWriting();
        return result;
    }
    drawings.flush();
    PdfPagePlan plan{std::move(drawingOf), {}};
    for (int page : drawn) {
        const PageFormat& format = report->formatOf(page);
        plan.paperMm.emplace_back(format.widthMm, format.heightMm);
    }
    QString problem;
    const QByteArray finished = finishPdfPages(drawings.fileName(), plan, problem);
    if (finished.isEmpty() || file.write(finished) != finished.size()) {
        result.error = QStringLiteral("Cannot write %1: %2")
                           .arg(shown(fileName), problem.isEmpty() ? file.errorString() : problem);
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.error =
            QStringLiteral("Cannot write %1: %2").arg(shown(fileName), file.errorString());
        return result;
    }
    result.pagesWritten = report->pageCount();
    result.ok = true;
    result.files << fileName;
    return result;
}

} // namespace report
