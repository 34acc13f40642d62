#include "report/output/page_layout.h"

#include "report/model/paper.h"

#include <cmath>

namespace report {

QPageLayout pageLayoutFor(const PageFormat& format) {
    const QSizeF size(format.widthMm, format.heightMm);
    const int code = paperCodeForSize(size);
    const QMarginsF noMargins(0, 0, 0, 0);
    if (code != kCustomPaperSize) {
        const QPageSize::PageSizeId id = pageSizeIdForPaperCode(code);
        const auto orientation =
            format.widthMm > format.heightMm ? QPageLayout::Landscape : QPageLayout::Portrait;
        return QPageLayout(QPageSize(id), orientation, noMargins, QPageLayout::Millimeter);
    }
    // A label roll's paper is what it is: 89.9 x 30 mm stays 89.9 wide and 30 high.
    const QPageSize pageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(pageSize, QPageLayout::Portrait, noMargins, QPageLayout::Millimeter);
}

bool samePaper(const QPageLayout& asked, const QPageLayout& got) {
    const QSizeF a = asked.fullRect(QPageLayout::Millimeter).size();
    const QSizeF b = got.fullRect(QPageLayout::Millimeter).size();
    constexpr double kTolerance = 25.4 / 72; // PDF sizes are whole points
    return std::fabs(a.width() - b.width()) <= kTolerance &&
           std::fabs(a.height() - b.height()) <= kTolerance;
}

} // namespace report
