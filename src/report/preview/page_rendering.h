#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

namespace report {

class PreviewDocument;

inline constexpr double kMillimetresPerInch = 25.4;

// Pixels for `mm` at `dotsPerInch`.
inline double mmToPixels(double mm, double dotsPerInch) {
    return mm * dotsPerInch / kMillimetresPerInch;
}

// The pixel size of a page area rendered at `dotsPerInch`, at least one pixel each way.
QSize imageSizeFor(QSizeF sizeMm, double dotsPerInch);

// The part `regionMm` of a page as an opaque image on white paper, drawn from the page's
// vectors at `dotsPerInch`; the image carries that resolution so it pastes at its true size.
QImage renderPageRegion(const PreviewDocument& document, int page, const QRectF& regionMm,
                        double dotsPerInch);
QImage renderPage(const PreviewDocument& document, int page, double dotsPerInch);

} // namespace report
