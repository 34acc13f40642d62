#include "report/preview/page_printing.h"

#include "report/output/printer_calibration.h"
#include "report/preview/calibration_tab.h"
#include "report/preview/page_ranges.h"
#include "report/preview/page_rendering.h"
#include "report/preview/preview_document.h"

#include <QMessageBox>
#include <QPainter>

#include <QPrintDialog>
#include <QPrinter>

namespace report {
namespace {

std::vector<int> chosenPages(const QPrinter& printer, int pageCount, int currentPage) {
    switch (printer.printRange()) {
    case QPrinter::CurrentPage:
        return {currentPage};
    case QPrinter::PageRange: {
        std::vector<int> pages;
        for (int page = std::max(1, printer.fromPage());
             page <= std::min(pageCount, printer.toPage()); ++page) {
            pages.push_back(page - 1);
        }
        return pages;
    }
    case QPrinter::AllPages:
    case QPrinter::Selection:
        break;
    }
    return allPages(pageCount);
}

QString layoutRefused() {
    return QStringLiteral("Yazıcı sayfanın kağıt boyutunu kabul etmedi; yanlış kağıda "
                          "basılmaması için yazdırma durduruldu.");
}

} // namespace

bool printPages(QPrinter& printer, const PreviewDocument& document, const std::vector<int>& pages,
                const PageSetup& setup, QString& error) {
    if (pages.empty()) {
        return true;
    }
    printer.setFullPage(true);
    // A queue without custom sizes would otherwise print silently on its default paper.
    if (!printer.setPageLayout(setup.layoutFor(document.pageSizeMm(pages.front())))) {
        error = layoutRefused();
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("Yazdırma başlatılamadı.");
        return false;
    }
    // The printer's own correction, as on every other print to it; it is kept in the page's px
    // at 96 per inch, the painter here works in the printer's dots.
    const QTransform toPagePx =
        QTransform::fromScale(96.0 / printer.resolution(), 96.0 / printer.resolution());
    const QTransform correction =
        printer.outputFormat() == QPrinter::NativeFormat
            ? toPagePx * calibrationTransform(loadCalibration(printer.printerName())) *
                  toPagePx.inverted()
            : QTransform();
    bool first = true;
    for (int page : pages) {
        const QSizeF sizeMm = document.pageSizeMm(page);
        if (!first) {
            if (!printer.setPageLayout(setup.layoutFor(sizeMm))) {
                error = layoutRefused();
                printer.abort();
                return false;
            }
            printer.newPage();
        }
        first = false;
        const QPageLayout layout = printer.pageLayout();
        const QRectF placedMm = placePage(sizeMm, layout.paintRect(QPageLayout::Millimeter));
        const double dpi = printer.resolution();
        const QRectF target(mmToPixels(placedMm.left(), dpi), mmToPixels(placedMm.top(), dpi),
                            mmToPixels(placedMm.width(), dpi), mmToPixels(placedMm.height(), dpi));
        painter.save();
        painter.setTransform(correction);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setClipRect(target);
        document.printPage(page, painter, target);
        painter.restore();
    }
    painter.end();
    return true;
}

void printWithDialog(QWidget* parent, const PreviewDocument& document,
                     const PrintRequest& request) {
    const int pageCount = document.pageCount();
    if (pageCount == 0) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.suggestedFileName());
    printer.setFromTo(1, pageCount);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    addCalibrationTab(dialog);
    dialog.setMinMax(1, pageCount);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    QString error;
    if (!document.print(printer, chosenPages(printer, pageCount, request.currentPage),
                        request.pageSetup, error)) {
        QMessageBox::warning(parent, QStringLiteral("Yazdır"), error);
    }
}

} // namespace report
