#include "report/output/report_printing.h"

#include "report/output/device_warnings.h"
#include "report/output/identical_pages.h"
#include "report/output/mono_page.h"
#include "report/output/page_layout.h"
#include "report/output/page_renderer.h"
#include "report/output/printer_calibration.h"
#include "report/output/printer_resolution.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <vector>

namespace report {

namespace {

QString paperText(const PageFormat& f) {
    return QStringLiteral("%1 x %2 mm").arg(f.widthMm, 0, 'g', 6).arg(f.heightMm, 0, 'g', 6);
}

QString printerText(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("the PDF file");
    return printer.printerName().isEmpty()
               ? QStringLiteral("the printer")
               : QStringLiteral("the printer \"%1\"").arg(printer.printerName());
}

// CUPS refuses a job asking for more copies than its MaxCopies, 9999 unless the administrator
// changed it; other spoolers allow about as many.
constexpr int kMaxPrinterCopies = 9999;

} // namespace

CopiedPages copiedPages(qint64 labels, int maxCopies) {
    labels = std::max<qint64>(1, labels);
    // The largest number of copies that divides the labels evenly: the least pages to send.
    for (qint64 copies = std::min<qint64>(labels, maxCopies); copies > 1; --copies)
        if (labels % copies == 0)
            return CopiedPages{int(labels / copies), int(copies)};
    return CopiedPages{int(labels), 1};
}

std::vector<int> pagesToPrint(int pageCount, const QPrinter& printer, PrintPages which) {
    std::vector<int> pages;
    const QPageRanges ranges =
        printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    for (int i = 0; i < pageCount; ++i) {
        const int number = i + 1;
        if (!ranges.isEmpty() && !ranges.contains(number))
            continue;
        if (which == PrintPages::Odd && number % 2 == 0)
            continue;
        if (which == PrintPages::Even && number % 2 == 1)
            continue;
        pages.push_back(i);
    }
    return pages;
}

QString findInstalledPrinter(const QString& name) {
    for (const QString& installed : QPrinterInfo::availablePrinterNames())
        if (installed.compare(name, Qt::CaseInsensitive) == 0)
            return installed;
    return QString();
}

QPageRanges pageRangesFromText(const QString& pageNumbers) {
    QPageRanges ranges;
    for (const QString& part : pageNumbers.split(u',', Qt::SkipEmptyParts)) {
        const QStringList bounds = part.trimmed().split(u'-');
        bool okFrom = false;
        bool okTo = false;
        const int from = bounds.value(0).trimmed().toInt(&okFrom);
        const int to = bounds.size() == 2 ? bounds[1].trimmed().toInt(&okTo) : from;
        if (bounds.size() > 2 || !okFrom || (bounds.size() == 2 && !okTo) || from < 1 || to < from)
            return QPageRanges();
        ranges.addRange(from, to);
    }
    return ranges;
}

QString applyPrintSettings(const PrintSettings& settings, QPrinter& printer) {
    QString missing;
    const QString wanted = settings.printer.trimmed();
    if (!wanted.isEmpty() && wanted != kDefaultPrinterName) {
        const QString installed = findInstalledPrinter(wanted);
        if (installed.isEmpty())
            missing = wanted;
        else
            printer.setPrinterName(installed);
    }
    printer.setCopyCount(std::max(1, settings.copies));
    printer.setCollateCopies(settings.collate);
    const QPageRanges ranges = pageRangesFromText(settings.pageNumbers);
    if (ranges.isEmpty()) {
        printer.setPrintRange(QPrinter::AllPages);
        printer.setPageRanges(QPageRanges());
    } else {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(ranges);
    }
    switch (settings.duplex) {
    case DuplexMode::None:
    case DuplexMode::Simplex:
        printer.setDuplex(QPrinter::DuplexNone);
        break;
    case DuplexMode::Vertical:
        printer.setDuplex(QPrinter::DuplexLongSide);
        break;
    case DuplexMode::Horizontal:
        printer.setDuplex(QPrinter::DuplexShortSide);
        break;
    }
    return missing;
}

OutputResult printReport(const PreparedReportPtr& report, QPrinter& printer, PrintPages which,
                         const OutputProgress& progress, bool mono) {
    OutputResult result;
    if (!report || report->pageCount() == 0) {
        result.error = QStringLiteral("There are no pages to print");
        return result;
    }
    const std::vector<int> pages = pagesToPrint(report->pageCount(), printer, which);
    if (pages.empty()) {
        result.error = QStringLiteral("No page is in the range to print");
        return result;
    }
    // With a driver that makes the copies itself, one pass; otherwise each copy is sent.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const bool collate = printer.collateCopies();
    std::vector<int> sequence;
    if (printer.supportsMultipleCopies() && pages.size() > 1 && allPagesDrawAlike(*report, pages)) {
        // The same label many times: the printer repeats one page. Collation changes nothing
        // then, and uncollated copies are the printer's own (no spooler filter copies pages).
        const CopiedPages sent =
            copiedPages(qint64(pages.size()) * std::max(1, printer.copyCount()), kMaxPrinterCopies);
        printer.setCopyCount(sent.copies);
        printer.setCollateCopies(false);
        sequence.assign(std::size_t(sent.pages), pages.front());
    } else if (collate) {
        for (int c = 0; c < copies; ++c)
            sequence.insert(sequence.end(), pages.begin(), pages.end());
    } else {
        for (int page : pages)
            sequence.insert(sequence.end(), std::size_t(copies), page);
    }
    result.printerCopies = printer.supportsMultipleCopies() ? std::max(1, printer.copyCount()) : 1;

    printer.setFullPage(true);
    auto takePaper = [&](int pageIndex) {
        const PageFormat& format = report->formatOf(pageIndex);
        const QPageLayout layout = pageLayoutFor(format);
        if (!printer.setPageLayout(layout) || !samePaper(layout, printer.pageLayout())) {
            result.error = QStringLiteral("%1 cannot print on paper of %2; nothing more was "
                                          "printed")
                               .arg(printerText(printer), paperText(format));
            return false;
        }
        return true;
    };

    if (!takePaper(sequence.front()))
        return result;
    QPainter painter;
    if (!painter.begin(&printer)) {
        result.error = QStringLiteral("Cannot start printing on %1").arg(printerText(printer));
        return result;
    }
    PageRenderer renderer(report);
    RenderOptions options;
    options.printing = true;
    const bool onPrinter = printer.outputFormat() == QPrinter::NativeFormat;
    options.snapToDevicePixels = onPrinter;
    // The printer's own correction, a step between the page and the paper.
    const PrinterCalibration calibration =
        onPrinter ? loadCalibration(printer.printerName()) : PrinterCalibration();
    const QTransform correction = calibrationTransform(calibration);
    // Black-and-white pages at the printer's own dots: a step that replaces drawing on the
    // printer with drawing an image of exactly its dots.
    const bool monoPages = onPrinter && (mono || calibration.mono);
    int dots = printer.resolution();
    if (monoPages) {
        const PrinterResolution resolution = printerResolution(printer.printerName());
        dots = resolution.dotsPerInch;
        if (!resolution.note.isEmpty())
            result.warnings.push_back(resolution.note);
    }
    if (onPrinter) {
        result.thinBarcodes = deviceWarnings(*report, pages, dots);
        result.warnings += result.thinBarcodes;
    }
    quint32 currentFormat = report->page(sequence.front()).format;
    for (std::size_t n = 0; n < sequence.size(); ++n) {
        const int pageIndex = sequence[n];
        if (n > 0) {
            const quint32 format = report->page(pageIndex).format;
            if (format != currentFormat) {
                if (!takePaper(pageIndex)) {
                    printer.abort();
                    return result;
                }
                currentFormat = format;
            }
            if (!printer.newPage()) {
                result.error =
                    QStringLiteral("%1 did not take page %2").arg(printerText(printer)).arg(n + 1);
                painter.end();
                return result;
            }
        }
        painter.resetTransform();
        PageRenderer::setUpPainter(painter);
        if (monoPages) {
            const QImage dotsImage = renderMonoPage(renderer, pageIndex, dots, correction);
            if (dotsImage.isNull()) {
                result.error = QStringLiteral("Page %1 is too large to print as black-and-white "
                                              "dots at %2 dpi")
                                   .arg(pageIndex + 1)
                                   .arg(dots);
                printer.abort();
                return result;
            }
            // One image pixel on one printer dot, never smoothed. The image goes to the spooler
            // as it is: Qt writes a black-and-white 1-bit image as a 1-bit PDF image, which
            // CUPS's Ghostscript passes on sample for sample. Anything else would arrive as a
            // JPEG, and a masked one as a clip path of thousands of rectangles that each
            // rasteriser draws its own way.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(QRectF(QPointF(0, 0), QSizeF(dotsImage.width() * 96.0 / dots,
                                                           dotsImage.height() * 96.0 / dots)),
                              dotsImage);
        } else {
            painter.setTransform(correction * painter.transform());
            renderer.renderPage(painter, pageIndex, options);
        }
        result.pagesWritten = int(n + 1);
        if (progress && !progress(result.pagesWritten, int(sequence.size()))) {
            result.cancelled = true;
            break;
        }
    }
    if (!painter.end()) {
        result.error = QStringLiteral("The print job on %1 failed").arg(printerText(printer));
        return result;
    }
    result.ok = !result.cancelled;
    return result;
}

} // namespace report
