#pragma once

#include <QRect>
#include <QSizeF>

#include <vector>

namespace report {

// Pages laid out one under another, centred across the width, with a gap around each; the
// geometry of the continuous preview in whole pixels.
class PageStack {
public:
    static constexpr int kGap = 12;

    void setPageSizes(std::vector<QSizeF> sizesMm);
    // Pixels per millimetre at the current zoom.
    void setScale(double pixelsPerMm);
    void setViewportWidth(int width);

    int pageCount() const { return int(m_sizesMm.size()); }
    double scale() const { return m_scale; }
    QSizeF pageSizeMm(int page) const { return m_sizesMm.at(page); }
    QSize contentSize() const;
    QRect pageRect(int page) const;

    // The first and one past the last page that meet the rows [top, bottom).
    std::pair<int, int> pagesBetween(int top, int bottom) const;
    // The page under a point, or -1.
    int pageAt(QPoint point) const;
    // The page a reader is on when the view shows the rows [top, top + height): the first that
    // shows at least half of itself, else the one across the middle of the view.
    int pageInView(int top, int height) const;
    // The page's millimetre point for a content point and back.
    QPointF toPageMm(int page, QPoint point) const;
    QRect fromPageMm(int page, const QRectF& rectMm) const;

private:
    void relayout();

    std::vector<QSizeF> m_sizesMm;
    std::vector<QSize> m_sizesPx;
    std::vector<int> m_tops;
    double m_scale = 1.0;
    int m_viewportWidth = 0;
    int m_widestPage = 0;
};

} // namespace report
