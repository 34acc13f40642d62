#include "report/preview/page_view.h"

#include "report/preview/page_rendering.h"
#include "report/preview/preview_document.h"
#include "report/preview/zoom.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace report {
namespace {

constexpr int kWheelNotch = 120;
constexpr int kScrollStep = 24;
const QColor kBackground(0x6e, 0x6e, 0x6e);
const QColor kPageBorder(0x3c, 0x3c, 0x3c);
const QColor kShadow(0, 0, 0, 70);
const QColor kHit(255, 221, 0, 110);
const QColor kCurrentHit(255, 128, 0, 150);
const QColor kSelectionFill(51, 153, 255, 45);
const QColor kSelectionEdge(0, 102, 204);

} // namespace

PageView::PageView(QWidget* parent)
    : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::OpenHandCursor);
    verticalScrollBar()->setSingleStep(kScrollStep);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    m_stack.setScale(pixelsPerMmAtFullSize());
}

PageView::~PageView() = default;

void PageView::setDocument(std::shared_ptr<const PreviewDocument> document) {
    m_document = std::move(document);
    std::vector<QSizeF> sizes;
    const int count = m_document ? m_document->pageCount() : 0;
    sizes.reserve(count);
    for (int page = 0; page < count; ++page) {
        sizes.push_back(m_document->pageSizeMm(page));
    }
    m_stack.setPageSizes(std::move(sizes));
    m_hits.clear();
    m_currentHit = -1;
    clearSelection();
    m_currentPage = -1;
    applyZoom(m_zoomMode == ZoomMode::Percent ? m_zoom : fittedZoom(m_zoomMode), m_zoomMode,
              std::nullopt);
    goToPage(0);
    viewport()->update();
}

double PageView::pixelsPerMmAtFullSize() const {
    return logicalDpiX() / kMillimetresPerInch;
}

void PageView::setZoom(double zoom) {
    applyZoom(clampZoom(zoom), ZoomMode::Percent, std::nullopt);
}

void PageView::setZoomMode(ZoomMode mode) {
    applyZoom(mode == ZoomMode::Percent ? m_zoom : fittedZoom(mode), mode, std::nullopt);
}

void PageView::zoomIn() {
    setZoom(zoomInStep(m_zoom));
}

void PageView::zoomOut() {
    setZoom(zoomOutStep(m_zoom));
}

double PageView::fittedZoom(ZoomMode mode) const {
    if (m_stack.pageCount() == 0) {
        return m_zoom;
    }
    const QSize area = viewport()->size();
    const double fullSize = pixelsPerMmAtFullSize();
    if (mode == ZoomMode::PageWidth) {
        double widest = 0;
        for (int page = 0; page < m_stack.pageCount(); ++page) {
            widest = std::max(widest, m_stack.pageSizeMm(page).width());
        }
        // Leave room for a vertical scroll bar that the new size may bring.
        const int scrollBar =
            verticalScrollBar()->isVisible() ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        return pageWidthZoom(QSizeF(widest, 1), area - QSize(scrollBar, 0), PageStack::kGap,
                             fullSize);
    }
    const int page = std::max(0, m_currentPage);
    return wholePageZoom(m_stack.pageSizeMm(page), area, PageStack::kGap, fullSize);
}

void PageView::applyZoom(double zoom, ZoomMode mode, std::optional<QPoint> anchor) {
    // Keep the point under the anchor (or the current page's top) where it is on the screen.
    int anchorPage = -1;
    QPointF anchorMm;
    QPoint anchorView;
    if (m_stack.pageCount() > 0 && anchor) {
        anchorView = *anchor;
        anchorPage = m_stack.pageAt(toContent(anchorView));
        if (anchorPage >= 0) {
            anchorMm = m_stack.toPageMm(anchorPage, toContent(anchorView));
        }
    }
    const bool changed = zoom != m_zoom || mode != m_zoomMode;
    m_zoom = zoom;
    m_zoomMode = mode;
    m_stack.setScale(pixelsPerMmAtFullSize() * zoom);
    m_stack.setViewportWidth(viewport()->width());
    updateScrollBars();
    if (anchorPage >= 0) {
        const QRect rect = m_stack.pageRect(anchorPage);
        const QPoint point(rect.left() + int(std::lround(anchorMm.x() * m_stack.scale())),
                           rect.top() + int(std::lround(anchorMm.y() * m_stack.scale())));
        scrollTo(point - anchorView);
        followScrolling();
    } else if (m_currentPage >= 0) {
        goToPage(m_currentPage);
    }
    viewport()->update();
    if (changed) {
        emit zoomChanged(m_zoom, m_zoomMode);
    }
}

void PageView::updateScrollBars() {
    const QSize content = m_stack.contentSize();
    const QSize area = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - area.height()));
    verticalScrollBar()->setPageStep(area.height());
    m_stack.setViewportWidth(viewport()->width());
}

QPoint PageView::scrollOffset() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QPoint PageView::toContent(QPoint viewportPoint) const {
    return viewportPoint + scrollOffset();
}

QRect PageView::pageRectInViewport(int page) const {
    return m_stack.pageRect(page).translated(-scrollOffset());
}

void PageView::scrollTo(QPoint contentTopLeft) {
    const bool wasScrolling = m_scrollingToPage;
    m_scrollingToPage = true;
    horizontalScrollBar()->setValue(contentTopLeft.x());
    verticalScrollBar()->setValue(contentTopLeft.y());
    m_scrollingToPage = wasScrolling;
}

void PageView::goToPage(int page) {
    if (m_stack.pageCount() == 0) {
        setCurrentPage(-1);
        return;
    }
    page = std::clamp(page, 0, m_stack.pageCount() - 1);
    const QRect rect = m_stack.pageRect(page);
    scrollTo(QPoint(horizontalScrollBar()->value(), rect.top() - PageStack::kGap));
    setCurrentPage(page);
    viewport()->update();
}

void PageView::setCurrentPage(int page) {
    if (page == m_currentPage) {
        return;
    }
    m_currentPage = page;
    emit currentPageChanged(page);
}

void PageView::followScrolling() {
    if (m_stack.pageCount() > 0) {
        setCurrentPage(m_stack.pageInView(verticalScrollBar()->value(), viewport()->height()));
    }
}

void PageView::ensureVisible(const QRect& contentRect) {
    const QRect view(scrollOffset(), viewport()->size());
    QPoint topLeft = view.topLeft();
    const int margin = 2 * PageStack::kGap;
    if (contentRect.top() < view.top() || contentRect.bottom() > view.bottom()) {
        topLeft.setY(contentRect.center().y() - view.height() / 2);
    }
    if (contentRect.left() < view.left() || contentRect.right() > view.right()) {
        topLeft.setX(contentRect.left() - margin);
    }
    scrollTo(topLeft);
}

void PageView::setHits(std::vector<SearchHit> hits) {
    m_hits = std::move(hits);
    m_currentHit = -1;
    viewport()->update();
}

void PageView::showHit(int index) {
    if (index < 0 || index >= int(m_hits.size())) {
        m_currentHit = -1;
        viewport()->update();
        return;
    }
    m_currentHit = index;
    const SearchHit& hit = m_hits[index];
    ensureVisible(m_stack.fromPageMm(hit.page, hit.rectMm));
    setCurrentPage(hit.page);
    viewport()->update();
}

void PageView::setSelectionMode(bool on) {
    m_selectionMode = on;
    viewport()->setCursor(on ? Qt::CrossCursor : Qt::OpenHandCursor);
    if (!on) {
        clearSelection();
    }
}

void PageView::clearSelection() {
    m_selectionStartMm.reset();
    if (m_selection) {
        m_selection.reset();
        viewport()->update();
        emit selectionChanged();
    }
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), kBackground);
    if (!m_document) {
        return;
    }
    const int top = verticalScrollBar()->value();
    const auto [first, last] = m_stack.pagesBetween(top, top + viewport()->height());
    for (int page = first; page < last; ++page) {
        paintPage(painter, page, pageRectInViewport(page));
    }
}

void PageView::paintPage(QPainter& painter, int page, const QRect& rect) const {
    painter.fillRect(rect.translated(3, 3), kShadow);
    painter.fillRect(rect, Qt::white);

    painter.save();
    painter.setClipRect(rect);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    m_document->paintPage(page, painter, QRectF(rect));
    painter.restore();

    painter.setPen(kPageBorder);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(-1, -1, 0, 0));

    const QPoint offset = -scrollOffset();
    for (int index = 0; index < int(m_hits.size()); ++index) {
        const SearchHit& hit = m_hits[index];
        if (hit.page == page) {
            const QRect area = m_stack.fromPageMm(page, hit.rectMm).translated(offset);
            painter.fillRect(area, index == m_currentHit ? kCurrentHit : kHit);
        }
    }
    if (m_selection && m_selection->page == page) {
        const QRect area = m_stack.fromPageMm(page, m_selection->rectMm).translated(offset);
        painter.fillRect(area, kSelectionFill);
        painter.setPen(QPen(kSelectionEdge, 1, Qt::DashLine));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (m_zoomMode == ZoomMode::Percent) {
        updateScrollBars();
        viewport()->update();
    } else {
        applyZoom(fittedZoom(m_zoomMode), m_zoomMode, std::nullopt);
    }
}

void PageView::scrollContentsBy(int, int) {
    if (!m_scrollingToPage) {
        followScrolling();
    }
    viewport()->update();
}

void PageView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        m_wheelZoomRemainder = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Touchpads send small steps; one notch of a wheel is one step of the zoom ladder.
    m_wheelZoomRemainder += event->angleDelta().y();
    double zoom = m_zoom;
    while (m_wheelZoomRemainder >= kWheelNotch) {
        zoom = zoomInStep(zoom);
        m_wheelZoomRemainder -= kWheelNotch;
    }
    while (m_wheelZoomRemainder <= -kWheelNotch) {
        zoom = zoomOutStep(zoom);
        m_wheelZoomRemainder += kWheelNotch;
    }
    if (zoom != m_zoom || m_zoomMode != ZoomMode::Percent) {
        applyZoom(zoom, ZoomMode::Percent, event->position().toPoint());
    }
    event->accept();
}

void PageView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageUp:
        goToPage(m_currentPage - 1);
        break;
    case Qt::Key_PageDown:
        goToPage(m_currentPage + 1);
        break;
    case Qt::Key_Home:
        goToPage(0);
        break;
    case Qt::Key_End:
        goToPage(m_stack.pageCount() - 1);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    if (m_selectionMode) {
        const int page = m_stack.pageAt(toContent(point));
        clearSelection();
        if (page >= 0) {
            m_selectionStartMm = m_stack.toPageMm(page, toContent(point));
            m_selection = PageArea{page, QRectF(*m_selectionStartMm, QSizeF(0, 0))};
            setCurrentPage(page);
        }
    } else {
        m_panStart = point;
        m_panScrollStart = scrollOffset();
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
    event->accept();
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (m_selectionStartMm) {
        updateSelection(point);
    } else if (m_panStart) {
        scrollTo(m_panScrollStart - (point - *m_panStart));
        followScrolling();
    }
    event->accept();
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_selectionStartMm) {
        updateSelection(event->position().toPoint());
        m_selectionStartMm.reset();
        if (m_selection && m_selection->rectMm.isEmpty()) {
            m_selection.reset();
            viewport()->update();
        }
        emit selectionChanged();
    } else if (m_panStart) {
        m_panStart.reset();
        viewport()->setCursor(Qt::OpenHandCursor);
    }
    event->accept();
}

void PageView::updateSelection(QPoint viewportPoint) {
    // The rectangle stays on the page it was started on.
    const int page = m_selection->page;
    const QSizeF size = m_stack.pageSizeMm(page);
    QPointF end = m_stack.toPageMm(page, toContent(viewportPoint));
    end.setX(std::clamp(end.x(), 0.0, size.width()));
    end.setY(std::clamp(end.y(), 0.0, size.height()));
    m_selection->rectMm = QRectF(*m_selectionStartMm, end).normalized();
    viewport()->update();
}

} // namespace report
