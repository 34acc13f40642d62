#include "barcode_test_support.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>

namespace report::test {

namespace {

constexpr double marginPx = 24; // quiet zone around the object, px at 96 dpi

bool isDark(QRgb pixel) {
    return qGray(pixel) < 128;
}

} // namespace

Rendered renderSymbol(const BarcodeSymbol& symbol, QSizeF objectSize, double dpi,
                      const BarcodePaintOptions& options) {
    const double scale = dpi / 96.0;
    const QSize size(int(std::ceil((objectSize.width() + 2 * marginPx) * scale)),
                     int(std::ceil((objectSize.height() + 2 * marginPx) * scale)));
    QImage image(size, QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    const QRectF object(QPointF(marginPx, marginPx), objectSize);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        paintBarcode(painter, object, symbol, options);
    }
    const QRect objectPixels(
        QPoint(int(std::floor(object.left() * scale)), int(std::floor(object.top() * scale))),
        QPoint(int(std::ceil(object.right() * scale)) - 1,
               int(std::ceil(object.bottom() * scale)) - 1));
    return {image, objectPixels};
}

std::vector<Decoded> decodeAll(const QImage& image, QRect area, DecodeOptions options) {
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    if (!area.isEmpty())
        grey = grey.copy(area.adjusted(-40, -40, 40, 40) & grey.rect()); // with its quiet zone
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true).setTryRotate(true).setTryCode39ExtendedMode(options.code39FullAscii);
    hints.setCharacterSet("ISO-8859-1"); // what Code 128 carries without an ECI
    std::vector<Decoded> out;
    if (options.firstOnly)
        hints.setMaxNumberOfSymbols(1);
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid())
            out.push_back(
                {ZXing::ToString(result.format()), result.text(), result.symbologyIdentifier()});
    }
    return out;
}

std::vector<int> darkLightRuns(const QImage& image, int y, int from, int to) {
    std::vector<int> runs;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    int x = from;
    while (x < to && !isDark(line[x]))
        ++x;
    int last = to - 1;
    while (last >= x && !isDark(line[last]))
        --last;
    while (x <= last) {
        const bool dark = isDark(line[x]);
        int run = 0;
        while (x <= last && isDark(line[x]) == dark) {
            ++run;
            ++x;
        }
        runs.push_back(run);
    }
    return runs;
}

std::vector<int> expectedRuns(const BarcodeSymbol& symbol, int module, double atY) {
    // Bars crossing the line, as module intervals merged where they touch.
    std::map<double, double> bars;
    for (const BarcodeRect& r : symbol.rects) {
        if (r.y <= atY && atY < r.y + r.height)
            bars[r.x] = std::max(bars[r.x], r.x + r.width);
    }
    std::vector<int> runs;
    double end = -1;
    for (auto [left, right] : bars) {
        if (end >= 0 && left <= end) {
            runs.back() += int(std::lround((std::max(right, end) - end) * module));
            end = std::max(right, end);
            continue;
        }
        if (end >= 0)
            runs.push_back(int(std::lround((left - end) * module)));
        runs.push_back(int(std::lround((right - left) * module)));
        end = right;
    }
    return runs;
}

} // namespace report::test
