#include "report/preview/page_stack.h"

#include <algorithm>
#include <cmath>

namespace report {

void PageStack::setPageSizes(std::vector<QSizeF> sizesMm) {
    m_sizesMm = std::move(sizesMm);
    relayout();
}

void PageStack::setScale(double pixelsPerMm) {
    m_scale = pixelsPerMm;
    relayout();
}

void PageStack::setViewportWidth(int width) {
    m_viewportWidth = width;
}

void PageStack::relayout() {
    m_sizesPx.clear();
    m_tops.clear();
    m_widestPage = 0;
    int top = kGap;
    for (const QSizeF& mm : m_sizesMm) {
        const QSize px(std::max(1, int(std::lround(mm.width() * m_scale))),
                       std::max(1, int(std::lround(mm.height() * m_scale))));
        m_sizesPx.push_back(px);
        m_tops.push_back(top);
        top += px.height() + kGap;
        m_widestPage = std::max(m_widestPage, px.width());
    }
}

QSize PageStack::contentSize() const {
    if (m_tops.empty()) {
        return {0, 0};
    }
    return {m_widestPage + 2 * kGap, m_tops.back() + m_sizesPx.back().height() + kGap};
}

QRect PageStack::pageRect(int page) const {
    const QSize size = m_sizesPx.at(page);
    const int width = std::max(m_viewportWidth, contentSize().width());
    return {(width - size.width()) / 2, m_tops.at(page), size.width(), size.height()};
}

std::pair<int, int> PageStack::pagesBetween(int top, int bottom) const {
    // Tops rise with the page number, so both ends are found by bisection.
    const auto firstBelow = std::upper_bound(m_tops.begin(), m_tops.end(), top);
    int first = int(firstBelow - m_tops.begin());
    if (first > 0 && m_tops[first - 1] + m_sizesPx[first - 1].height() > top) {
        --first;
    }
    const auto last = std::lower_bound(m_tops.begin(), m_tops.end(), bottom);
    return {first, std::max(first, int(last - m_tops.begin()))};
}

int PageStack::pageAt(QPoint point) const {
    const auto [first, last] = pagesBetween(point.y(), point.y() + 1);
    for (int page = first; page < last; ++page) {
        if (pageRect(page).contains(point)) {
            return page;
        }
    }
    return -1;
}

int PageStack::pageInView(int top, int height) const {
    if (m_tops.empty()) {
        return -1;
    }
    const int bottom = top + height;
    const auto [first, last] = pagesBetween(top, bottom);
    for (int page = first; page < last; ++page) {
        const int pageTop = m_tops[page];
        const int pageBottom = pageTop + m_sizesPx[page].height();
        const int shown = std::min(bottom, pageBottom) - std::max(top, pageTop);
        if (2 * shown >= pageBottom - pageTop) {
            return page;
        }
    }
    const int middle = top + height / 2;
    const auto after = std::upper_bound(m_tops.begin(), m_tops.end(), middle);
    return std::max(0, int(after - m_tops.begin()) - 1);
}

QPointF PageStack::toPageMm(int page, QPoint point) const {
    const QRect rect = pageRect(page);
    return {(point.x() - rect.left()) / m_scale, (point.y() - rect.top()) / m_scale};
}

QRect PageStack::fromPageMm(int page, const QRectF& rectMm) const {
    const QRect rect = pageRect(page);
    const QRectF px(rect.left() + rectMm.left() * m_scale, rect.top() + rectMm.top() * m_scale,
                    rectMm.width() * m_scale, rectMm.height() * m_scale);
    return px.toAlignedRect();
}

} // namespace report
