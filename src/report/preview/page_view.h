#pragma once

#include "report/preview/page_stack.h"
#include "report/preview/preview_options.h"
#include "report/preview/text_search.h"

#include <QAbstractScrollArea>

#include <memory>
#include <optional>
#include <vector>

namespace report {

class PreviewDocument;

// A rectangle on one page, in millimetres.
struct PageArea {
    int page = 0;
    QRectF rectMm;
};

// The pages of a document one under another, painted from their vectors at the current scale.
// The wheel scrolls, Ctrl+wheel zooms about the pointer, PgUp/PgDn/Home/End move by pages.
// Dragging pans the pages, or in selection mode marks a rectangle on a page.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    void setDocument(std::shared_ptr<const PreviewDocument> document);
    const PreviewDocument* document() const { return m_document.get(); }

    // Screen pixels per millimetre at 100 %: the paper's true size.
    double pixelsPerMmAtFullSize() const;
    double pixelsPerMm() const { return m_stack.scale(); }
    double zoom() const { return m_zoom; }
    ZoomMode zoomMode() const { return m_zoomMode; }
    void setZoom(double zoom);
    void setZoomMode(ZoomMode mode);
    void zoomIn();
    void zoomOut();

    int pageCount() const { return m_stack.pageCount(); }
    int currentPage() const { return m_currentPage; }
    void goToPage(int page);
    // A page's rectangle in viewport coordinates.
    QRect pageRectInViewport(int page) const;

    void setHits(std::vector<SearchHit> hits);
    const std::vector<SearchHit>& hits() const { return m_hits; }
    int currentHit() const { return m_currentHit; }
    // Marks hit `index` as the current one and scrolls it into view.
    void showHit(int index);

    void setSelectionMode(bool on);
    bool selectionMode() const { return m_selectionMode; }
    const std::optional<PageArea>& selection() const { return m_selection; }
    void clearSelection();

signals:
    void zoomChanged(double zoom, report::ZoomMode mode);
    void currentPageChanged(int page);
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint scrollOffset() const;
    QPoint toContent(QPoint viewportPoint) const;
    void applyZoom(double zoom, ZoomMode mode, std::optional<QPoint> anchor);
    double fittedZoom(ZoomMode mode) const;
    void updateScrollBars();
    void setCurrentPage(int page);
    void followScrolling();
    void scrollTo(QPoint contentTopLeft);
    void ensureVisible(const QRect& contentRect);
    void paintPage(QPainter& painter, int page, const QRect& rect) const;
    void updateSelection(QPoint viewportPoint);

    std::shared_ptr<const PreviewDocument> m_document;
    PageStack m_stack;
    double m_zoom = 1.0;
    ZoomMode m_zoomMode = ZoomMode::Percent;
    int m_currentPage = -1;
    bool m_scrollingToPage = false;
    int m_wheelZoomRemainder = 0;

    std::vector<SearchHit> m_hits;
    int m_currentHit = -1;

    bool m_selectionMode = false;
    std::optional<PageArea> m_selection;
    std::optional<QPointF> m_selectionStartMm;
    std::optional<QPoint> m_panStart;
    QPoint m_panScrollStart;
};

} // namespace report
