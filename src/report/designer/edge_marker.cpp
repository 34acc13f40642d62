/*
 * Finds report objects that reach past the paper and paints a mark on each. edgeCuts checks
 * page-level objects and every band's objects against paperRect. When a list of printed band
 * placements is given, the paper is shifted by how far each band moved when printed, and objects
 * of a band missing from that list are skipped. Each cut keeps the object's box and the union of
 * the strips beyond the paper; paintEdgeMarkers hatches the strips and outlines the box, mapping
 * both through toView.
 */
#include "report/designer/edge_marker.h"

#include "report/designer/object_location.h"

#include <QPainter>

#include <optional>

namespace report::designer {

namespace {

// Less than this past the edge is float noise, not a cut.
constexpr double kTolerancePx = 0.05;

// How far a band's objects move from the designer to paper; none for a band that did not print.
std::optional<QPointF> printShift(const ReportPage& page, int band,
                                  const std::vector<BandPlacement>* printed) {
    // Without a printed list, or for page-level objects, the designer position is taken as the
    // paper position.
    if (!printed || band == kPageLevel)
        return QPointF();
    const QString& name = page.bands[std::size_t(band)].name;
    for (const BandPlacement& placement : *printed)
        if (placement.band == name)
            return placement.rect.topLeft() - bandRect(page, band).topLeft();
    return std::nullopt;
}

} // namespace

std::vector<EdgeCut> edgeCuts(const ReportPage& page, const std::vector<BandPlacement>* printed) {
    std::vector<EdgeCut> cuts;
    auto check = [&](int band, const ReportObject& object) {
        const std::optional<QPointF> shift = printShift(page, band, printed);
        if (!shift)
            return;
        // The paper where the designer shows this object's band.
        const QRectF paper = paperRect(page).translated(-*shift);
        // Grows the paper by 0.05 on each side, so a box ending 0.03 past an edge is not a cut.
        const QRectF inside =
            paper.adjusted(-kTolerancePx, -kTolerancePx, kTolerancePx, kTolerancePx);
        // Normalized so that a box with a negative width or height still compares by its real
        // edges.
        const QRectF box = objectRectOnPage(page, band, object).normalized();
        if (inside.contains(box))
            return;
        // The largest strip beyond one edge stands for the cut.
        QRectF outside;
        if (box.left() < paper.left())
            outside |= QRectF(box.left(), box.top(), paper.left() - box.left(), box.height());
        if (box.right() > paper.right())
            outside |= QRectF(paper.right(), box.top(), box.right() - paper.right(), box.height());
        if (box.top() < paper.top())
            outside |= QRectF(box.left(), box.top(), box.width(), paper.top() - box.top());
        if (box.bottom() > paper.bottom())
            outside |=
                QRectF(box.left(), paper.bottom(), box.width(), box.bottom() - paper.bottom());
        cuts.push_back({objectBase(object).name, box, outside});
    };
    for (const auto& object : page.objects)
        check(kPageLevel, object);
    for (std::size_t b = 0; b < page.bands.size(); ++b)
        for (const auto& object : page.bands[b].objects)
            check(int(b), object);
    return cuts;
}

void paintEdgeMarkers(QPainter& painter, const std::vector<EdgeCut>& cuts,
                      const std::function<QRectF(const QRectF&)>& toView) {
    // save and restore keep this pen and brush from reaching the caller's later painting.
    painter.save();
    for (const EdgeCut& cut : cuts) {
        painter.fillRect(toView(cut.outside), QBrush(QColor(220, 30, 30, 110), Qt::BDiagPattern));
        // Width 0 is a cosmetic pen, one pixel wide at any zoom.
        painter.setPen(QPen(QColor(220, 30, 30), 0, Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(toView(cut.box));
    }
    painter.restore();
}

} // namespace report::designer
