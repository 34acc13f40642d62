#include "report/preview/page_setup.h"

#include <algorithm>

namespace report {

QPageLayout PageSetup::layoutFor(QSizeF pageSizeMm) const {
    if (paper) {
        return QPageLayout(*paper, orientation, marginsMm, QPageLayout::Millimeter);
    }
    const auto pageOrientation =
        pageSizeMm.width() > pageSizeMm.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QSizeF portrait =
        pageOrientation == QPageLayout::Landscape ? pageSizeMm.transposed() : pageSizeMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, {}, QPageSize::ExactMatch),
                       pageOrientation, QMarginsF(), QPageLayout::Millimeter);
}

QRectF placePage(QSizeF pageSizeMm, const QRectF& areaMm) {
    if (pageSizeMm.isEmpty() || areaMm.isEmpty()) {
        return {areaMm.topLeft(), QSizeF(0, 0)};
    }
    const double scale =
        std::min({1.0, areaMm.width() / pageSizeMm.width(), areaMm.height() / pageSizeMm.height()});
    return {areaMm.topLeft(), pageSizeMm * scale};
}

} // namespace report
