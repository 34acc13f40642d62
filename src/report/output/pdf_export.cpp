#include "report/output/pdf_export.h"

#include "report/output/page_layout.h"
#include "report/output/page_renderer.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {

namespace {

QString shown(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

} // namespace

OutputResult exportPdf(const PreparedReportPtr& report, const QString& fileName,
                       const PdfOptions& options) {
    OutputResult result;
    if (!report || report->pageCount() == 0) {
        result.error = QStringLiteral("There are no pages to export");
        return result;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error =
            QStringLiteral("Cannot write %1: %2").arg(shown(fileName), file.errorString());
        return result;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(options.resolution);
        writer.setCreator(options.creator);
        writer.setTitle(options.title);
        QPageLayout layout = pageLayoutFor(report->formatOf(0));
        writer.setPageLayout(layout);
        QPainter painter;
        if (!painter.begin(&writer)) {
            result.error = QStringLiteral("Cannot write %1").arg(shown(fileName));
            return result;
        }
        PageRenderer renderer(report);
        RenderOptions render;
        // The PDF's grid is fine enough; snapping would only move bars off their place.
        render.snapToDevicePixels = false;
        for (int i = 0; i < report->pageCount(); ++i) {
            if (i > 0) {
                const QPageLayout next = pageLayoutFor(report->formatOf(i));
                if (!(next == layout)) {
                    writer.setPageLayout(next);
                    layout = next;
                }
                writer.newPage();
            }
            painter.resetTransform();
            PageRenderer::setUpPainter(painter);
            renderer.renderPage(painter, i, render);
        }
        painter.end();
    }
    if (!file.commit()) {
        result.error =
            QStringLiteral("Cannot write %1: %2").arg(shown(fileName), file.errorString());
        return result;
    }
    result.ok = true;
    result.files << fileName;
    return result;
}

} // namespace report
