#include "report/output/mono_page.h"

#include <QPainter>

#include <cmath>

namespace report {

namespace {

// A 2400 dpi A3 page is about 1.1 gigapixels: refuse sizes beyond what a label printer needs.
constexpr qint64 kMaxMonoPixels = qint64(20000) * 20000;
constexpr int kThreshold = 128;

QImage greyPage(PageRenderer& renderer, int pageIndex, QSize size, int dotsPerInch,
                const QTransform& correction, RenderOptions::Items items) {
    QImage image(size, QImage::Format_Grayscale8);
    const int dotsPerMeter = int(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    PageRenderer::setUpPainter(painter);
    painter.setTransform(correction * painter.transform());
    RenderOptions options;
    options.printing = true;
    options.items = items;
    renderer.renderPage(painter, pageIndex, options);
    return image;
}

} // namespace

QImage renderMonoPage(PageRenderer& renderer, int pageIndex, int dotsPerInch,
                      const QTransform& correction) {
    const PageFormat& format = renderer.report().formatOf(pageIndex);
    const QSize size(std::max(1, int(std::lround(format.widthMm / 25.4 * dotsPerInch))),
                     std::max(1, int(std::lround(format.heightMm / 25.4 * dotsPerInch))));
    if (qint64(size.width()) * size.height() > kMaxMonoPixels)
        return {};
    const QImage drawn = greyPage(renderer, pageIndex, size, dotsPerInch, correction,
                                  RenderOptions::Items::AllButPictures);
    const QImage pictures = greyPage(renderer, pageIndex, size, dotsPerInch, correction,
                                     RenderOptions::Items::PicturesOnly)
                                .convertToFormat(QImage::Format_Mono, Qt::DiffuseDither);

    // Black wherever either layer is: pictures rarely sit under text, and never under bars.
    QImage page(size, QImage::Format_Mono);
    page.setDotsPerMeterX(drawn.dotsPerMeterX());
    page.setDotsPerMeterY(drawn.dotsPerMeterY());
    constexpr uint kBlack = 0;
    constexpr uint kWhite = 1;
    page.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const uint pictureBlack = pictures.color(1) == qRgb(0, 0, 0) ? 1 : 0;
    for (int y = 0; y < size.height(); ++y) {
        const uchar* grey = drawn.constScanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const bool black =
                grey[x] < kThreshold || pictures.pixelIndex(x, y) == int(pictureBlack);
            page.setPixel(x, y, black ? kBlack : kWhite);
        }
    }
    return page;
}

} // namespace report
