#include "report/preview/prepared_report_document.h"

#include "report/engine/prepared_report_builder.h"
#include "report/output/pdf_export.h"
#include "report/output/report_printing.h"
#include "report/preview/page_ranges.h"
#include "report/preview/page_setup.h"
#include "report/preview/prepared_report_file.h"
#include "report/preview/prepared_report_pages.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

namespace report {
namespace {

// Display items are laid out in pixels at 96 per inch.
constexpr double kItemDpi = 96;

double itemMm(double px) {
    return px * 25.4 / kItemDpi;
}

QRectF itemRectMm(const DisplayItem& item) {
    return {itemMm(item.x), itemMm(item.y), itemMm(item.width), itemMm(item.height)};
}

} // namespace

PreparedReportDocument::PreparedReportDocument(PreparedReportPtr report, QString name)
    : m_report(report ? std::move(report) : PreparedReportBuilder().finish())
    , m_name(std::move(name))
    , m_renderer(m_report) {}

int PreparedReportDocument::pageCount() const {
    return m_report->pageCount();
}

QSizeF PreparedReportDocument::pageSizeMm(int page) const {
    const PageFormat& format = m_report->formatOf(page);
    return {format.widthMm, format.heightMm};
}

void PreparedReportDocument::paint(int page, QPainter& painter, const QRectF& target,
                                   const RenderOptions& options) const {
    const QSizeF mm = pageSizeMm(page);
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / (mm.width() / 25.4 * kItemDpi),
                  target.height() / (mm.height() / 25.4 * kItemDpi));
    m_renderer.renderPage(painter, page, options);
    painter.restore();
}

void PreparedReportDocument::paintPage(int page, QPainter& painter, const QRectF& target) const {
    paint(page, painter, target, RenderOptions{});
}

void PreparedReportDocument::printPage(int page, QPainter& painter, const QRectF& target) const {
    RenderOptions options;
    options.printing = true;
    paint(page, painter, target, options);
}

std::vector<PageText> PreparedReportDocument::pageTexts(int page) const {
    std::vector<PageText> texts;
    const PreparedPage& prepared = m_report->page(page);
    for (quint32 i = 0; i < prepared.itemCount; ++i) {
        const DisplayItem& item = m_report->item(prepared.firstItem + i);
        if (item.kind == ItemKind::Text) {
            texts.push_back({m_report->textBlock(item.resource).text, itemRectMm(item)});
        } else if (item.kind == ItemKind::Barcode) {
            // The digits under the bars are text a reader looks for too.
            const BarcodeResource& barcode = m_report->barcode(item.resource);
            if (barcode.symbol && barcode.options.showText &&
                !barcode.symbol->humanReadable.isEmpty()) {
                texts.push_back({barcode.symbol->humanReadable, itemRectMm(item)});
            }
        }
    }
    return texts;
}

PreparedReportPtr PreparedReportDocument::reportOf(const std::vector<int>& pages) const {
    return pages == allPages(pageCount()) ? m_report : copyPages(*m_report, pages);
}

bool PreparedReportDocument::writePdf(const QString& path, const std::vector<int>& pages,
                                      QString& error, const OutputProgress& progress) const {
    if (pages.empty()) {
        return PreviewDocument::writePdf(path, pages, error, progress);
    }
    PdfOptions options;
    options.title = m_name;
    const OutputResult result = exportPdf(reportOf(pages), path, options, progress);
    if (result.cancelled) {
        error.clear();
        return false;
    }
    if (!result.ok) {
        error = QStringLiteral("Dosya yazılamadı: %1\n%2")
                    .arg(QDir::toNativeSeparators(path), result.error);
    }
    return result.ok;
}

bool PreparedReportDocument::print(QPrinter& printer, const std::vector<int>& pages,
                                   const PageSetup& setup, QString& error) const {
    if (!setup.usesPageSizes()) {
        return PreviewDocument::print(printer, pages, setup, error);
    }
    // The engine's own printing: each page on its exact paper, refused rather than misprinted.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges(QPageRanges());
    const OutputResult result = printReport(reportOf(pages), printer);
    if (!result.ok) {
        error = QStringLiteral("Yazdırılamadı.\n%1").arg(result.error);
    }
    return result.ok;
}

bool PreparedReportDocument::save(const QString& path, QString& error) const {
    return savePreparedReport(*m_report, path, error);
}

std::shared_ptr<const PreviewDocument> openPreparedReportFile(const QString& path, QString& error) {
    PreparedReportPtr report = loadPreparedReport(path, error);
    if (!report) {
        return nullptr;
    }
    return std::make_shared<PreparedReportDocument>(std::move(report),
                                                    QFileInfo(path).completeBaseName());
}

} // namespace report
