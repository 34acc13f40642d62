#include "report/preview/page_rendering.h"

#include "report/preview/preview_document.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace report {

QSize imageSizeFor(QSizeF sizeMm, double dotsPerInch) {
    return {std::max(1, int(std::lround(mmToPixels(sizeMm.width(), dotsPerInch)))),
            std::max(1, int(std::lround(mmToPixels(sizeMm.height(), dotsPerInch))))};
}

QImage renderPageRegion(const PreviewDocument& document, int page, const QRectF& regionMm,
                        double dotsPerInch) {
    QImage image(imageSizeFor(regionMm.size(), dotsPerInch), QImage::Format_RGB32);
    const int dotsPerMetre = int(std::lround(dotsPerInch / kMillimetresPerInch * 1000));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);

    const double pxPerMm = dotsPerInch / kMillimetresPerInch;
    const QSizeF pageMm = document.pageSizeMm(page);
    const QRectF pageRect(-regionMm.left() * pxPerMm, -regionMm.top() * pxPerMm,
                          pageMm.width() * pxPerMm, pageMm.height() * pxPerMm);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(image.size())));
    document.paintPage(page, painter, pageRect);
    return image;
}

QImage renderPage(const PreviewDocument& document, int page, double dotsPerInch) {
    return renderPageRegion(document, page, QRectF(QPointF(0, 0), document.pageSizeMm(page)),
                            dotsPerInch);
}

} // namespace report
