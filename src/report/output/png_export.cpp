#include "report/output/png_export.h"

#include "report/output/device_warnings.h"
#include "report/output/page_renderer.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <cmath>
#include <numeric>

namespace report {

namespace {

constexpr int kMaxDpi = 2400;
// A page bigger than this many pixels is refused rather than allowed to exhaust the memory.
constexpr qint64 kMaxPixels = 400ll * 1000 * 1000;

} // namespace

QStringList pngFileNames(const QString& fileName, int pageCount) {
    QString base = fileName;
    if (base.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        base.chop(4);
    QStringList names;
    if (pageCount == 1) {
        names << base + QStringLiteral(".png");
        return names;
    }
    for (int i = 1; i <= pageCount; ++i)
        names << QStringLiteral("%1-%2.png").arg(base).arg(i);
    return names;
}

OutputResult exportPng(const PreparedReportPtr& report, const QString& fileName, int dpi) {
    OutputResult result;
    if (!report || report->pageCount() == 0) {
        result.error = QStringLiteral("There are no pages to export");
        return result;
    }
    if (dpi <= 0 || dpi > kMaxDpi) {
        result.error = QStringLiteral("The resolution must be 1 to %1 dpi").arg(kMaxDpi);
        return result;
    }
    const QStringList names = pngFileNames(fileName, report->pageCount());
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    PageRenderer renderer(report);
    for (int i = 0; i < report->pageCount(); ++i) {
        const PageFormat& format = report->formatOf(i);
        const int width = std::max(1, int(std::lround(format.widthMm / 25.4 * dpi)));
        const int height = std::max(1, int(std::lround(format.heightMm / 25.4 * dpi)));
        if (qint64(width) * height > kMaxPixels) {
            result.error = QStringLiteral("Page %1 is too large for %2 dpi").arg(i + 1).arg(dpi);
            return result;
        }
        QImage image(width, height, QImage::Format_RGB32);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            PageRenderer::setUpPainter(painter);
            renderer.renderPage(painter, i);
        }
        QSaveFile file(names[i]);
        if (!file.open(QIODevice::WriteOnly)) {
            result.error = QStringLiteral("Cannot write %1: %2")
                               .arg(QDir::toNativeSeparators(names[i]), file.errorString());
            return result;
        }
        QImageWriter writer(&file, "png");
        if (!writer.write(image) || !file.commit()) {
            result.error = QStringLiteral("Cannot write %1: %2")
                               .arg(QDir::toNativeSeparators(names[i]),
                                    writer.errorString().isEmpty() ? file.errorString()
                                                                   : writer.errorString());
            return result;
        }
        result.files << names[i];
    }
    std::vector<int> pages(std::size_t(report->pageCount()));
    std::iota(pages.begin(), pages.end(), 0);
    result.thinBarcodes = deviceWarnings(*report, pages, dpi);
    result.warnings = result.thinBarcodes;
    result.ok = true;
    return result;
}

} // namespace report
