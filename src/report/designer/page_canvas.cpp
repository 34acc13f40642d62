/*
 * A scrollable, zoomable editing surface for the current page of a DesignDocument. Page pixels map
 * to the viewport through contentOrigin and the zoom factor, and hit tests, painting and the
 * rulers go through viewToPage and pageToView. A paint lays down the desk, the paper, an optional
 * live label picture, the grid, the margins, bands, objects, edge markers, the selection and
 * guides, in that order. The mouse drives a state machine held in m_mode: a press picks Drawing,
 * Resizing, BandHeight, PressedObject or Rubber. Moves feed live edits to the document through
 * beginLive and updateLive, and a release commits them or changes the selection before finishDrag
 * returns to Idle. Drops from the data tree bind fields to objects or insert new texts.
 */
#include "report/designer/page_canvas.h"

#include "report/designer/band_arrangement.h"
#include "report/designer/design_commands.h"
#include "report/designer/design_units.h"
#include "report/designer/edge_marker.h"
#include "report/designer/field_binding.h"
#include "report/designer/in_place_text_editor.h"
#include "report/designer/live_label.h"
#include "report/designer/new_object_placement.h"
#include "report/designer/object_factory.h"
#include "report/designer/object_location.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace report::designer {

namespace {

constexpr int kRulerSize = 22;      // px on screen
constexpr int kPadding = 24;        // px on screen around the paper
constexpr double kHandleSize = 7;   // px on screen
// Compared directly against view coordinates; where a test works in page pixels, it is divided by
// the zoom first, as in snapSettings and objectAt.
constexpr double kGrabDistance = 4; // px on screen: how near counts as on a handle or edge

const QColor kDeskColor(0xD5, 0xD8, 0xDC);
const QColor kSelectionColor(0x1E, 0x6F, 0xD9);
const QColor kGuideColor(0xE0, 0x2E, 0x9B);

// Data bands, page header and footer bands, and group header and footer bands each share a colour;
// every other kind gets one common colour.
QColor bandColor(BandKind kind) {
    switch (kind) {
    case BandKind::MasterData:
    case BandKind::DetailData:
    case BandKind::SubdetailData:
        return QColor(0x4C, 0x8B, 0xD6);
    case BandKind::PageHeader:
    case BandKind::PageFooter:
        return QColor(0x5E, 0xA8, 0x6B);
    case BandKind::GroupHeader:
    case BandKind::GroupFooter:
        return QColor(0xD0, 0x8A, 0x3A);
    default:
        return QColor(0x8A, 0x7F, 0xC4);
    }
}

// Clockwise from the top-left. shownHandles keeps this order, so when handles overlap, handleAt
// returns the first of them in this order.
const Handle kHandles[] = {Handle::TopLeft,     Handle::Top,    Handle::TopRight,   Handle::Right,
                           Handle::BottomRight, Handle::Bottom, Handle::BottomLeft, Handle::Left};

// The handles a selected object shows at its size on screen: on a side too short for three
// handles the middle one would hide the object, so only the corners remain.
std::vector<Handle> shownHandles(const QRectF& view) {
    // With 7-pixel handles, a side shorter than 21 screen pixels loses its middle handle. A 100×15
    // view keeps Top and Bottom but drops Left and Right, showing six handles.
    std::vector<Handle> handles;
    for (Handle h : kHandles) {
        if ((h == Handle::Top || h == Handle::Bottom) && std::fabs(view.width()) < 3 * kHandleSize)
            continue;
        if ((h == Handle::Left || h == Handle::Right) && std::fabs(view.height()) < 3 * kHandleSize)
            continue;
        handles.push_back(h);
    }
    return handles;
}

} // namespace

// A ruler in millimetres along one side of the canvas, counting from the printable area's
// corner (as the property panel does for objects on the page).
class Ruler : public QWidget {
public:
    // A child of the canvas, not of the viewport, so it can sit in the margin strips the canvas
    // reserves with setViewportMargins.
    Ruler(PageCanvas* canvas, Qt::Orientation orientation)
        : QWidget(canvas)
        , m_canvas(canvas)
        , m_orientation(orientation) {
        // The paint event fills the whole widget first, so Qt need not clear the background.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xF4, 0xF5, 0xF7));
        const bool horizontal = m_orientation == Qt::Horizontal;
        // Reads the canvas's private document and pointer position directly.
        const ReportPage& page = m_canvas->m_document.currentPage();
        const QPointF zero = printableRect(page).topLeft();
        const double pxPerMmOnScreen = kPxPerMm * m_canvas->zoom();
        // The horizontal ruler reaches over the corner left of the viewport, the vertical one
        // starts level with the viewport: only x is shifted.
        const QPointF shift(kRulerSize, 0);
        // Where 0 mm, the printable area's corner, falls along the ruler in the ruler's own
        // pixels.
        const double offset = horizontal ? m_canvas->pageToView(zero).x() + shift.x()
                                         : m_canvas->pageToView(zero).y() + shift.y();
        const double length = horizontal ? width() : height();

        // The selection's extent, shaded.
        const QRectF bounds = m_canvas->selectionBounds();
        if (!bounds.isNull()) {
            const QRectF v = m_canvas->pageToView(bounds).translated(shift);
            p.fillRect(horizontal ? QRectF(v.left(), 0, v.width(), height())
                                  : QRectF(0, v.top(), width(), v.height()),
                       QColor(0xCF, 0xE0, 0xF7));
        }
        // The paper, lighter than the desk.
        const QRectF paper = m_canvas->pageToView(paperRect(page)).translated(shift);
        p.setPen(QColor(0xB8, 0xBC, 0xC2));
        if (horizontal)
            p.drawLine(QPointF(paper.left(), height() - 1), QPointF(paper.right(), height() - 1));
        else
            p.drawLine(QPointF(width() - 1, paper.top()), QPointF(width() - 1, paper.bottom()));

        // Round steps a reader expects on a ruler, wide enough for the numbers.
        int labelEvery = 10;
        // Picks the first step whose labels are at least 28 screen pixels apart. At 2 pixels per
        // millimetre, 10 gives 20 pixels and is rejected, and 20 gives 40 pixels, so every 20 mm
        // is labelled. If no step is wide enough, 1000 remains.
        for (int step : {10, 20, 50, 100, 200, 500, 1000}) {
            labelEvery = step;
            if (step * pxPerMmOnScreen >= 28)
                break;
        }
        // Ticks every millimetre from 3 screen pixels per millimetre upward, every 5 mm from 1,
        // and every 10 mm below that.
        const int tickEvery = pxPerMmOnScreen >= 3 ? 1 : (pxPerMmOnScreen >= 1 ? 5 : 10);
        // The range of millimetres visible along the ruler. Values left of or above the printable
        // corner are negative.
        const int first = int(std::floor((0 - offset) / pxPerMmOnScreen));
        const int last = int(std::ceil((length - offset) / pxPerMmOnScreen));
        QFont font = p.font();
        font.setPixelSize(9);
        p.setFont(font);
        p.setPen(QColor(0x55, 0x5A, 0x60));
        // Starts at a multiple of tickEvery. C++'s % truncates toward zero, so first = -7 with
        // ticks every 5 starts at -7 - (-2) = -5. The label test mm % labelEvery == 0 holds for
        // negative multiples as well.
        for (int mm = first - (first % tickEvery); mm <= last; mm += tickEvery) {
            // Rounding and then adding 0.5 puts a one-pixel line on a pixel centre, so ticks stay
            // sharp.
            const double at = std::round(offset + mm * pxPerMmOnScreen) + 0.5;
            const bool labelled = mm % labelEvery == 0;
            // Labelled ticks are 9 pixels long, ticks at each other multiple of 5 mm are 6, and
            // the rest are 3.
            const double tick = labelled ? 9 : (mm % 5 == 0 ? 6 : 3);
            const double size = horizontal ? height() : width();
            if (horizontal)
                p.drawLine(QPointF(at, size - tick), QPointF(at, size));
            else
                p.drawLine(QPointF(size - tick, at), QPointF(size, at));
            if (labelled) {
                const QString text = QString::number(mm);
                if (horizontal) {
                    p.drawText(QPointF(at + 2, 10), text);
                } else {
                    p.save();
                    // Vertical labels are turned 90° counter-clockwise so they read from bottom to
                    // top beside their tick.
                    p.translate(10, at - 2);
                    p.rotate(-90);
                    p.drawText(QPointF(0, 0), text);
                    p.restore();
                }
            }
        }
        // The pointer.
        const QPointF pointer = m_canvas->pageToView(m_canvas->m_pointerPage) + shift;
        p.setPen(kGuideColor);
        if (horizontal)
            p.drawLine(QPointF(pointer.x(), 0), QPointF(pointer.x(), height()));
        else
            p.drawLine(QPointF(0, pointer.y()), QPointF(width(), pointer.y()));
    }

private:
    PageCanvas* m_canvas;
    Qt::Orientation m_orientation;
};

PageCanvas::PageCanvas(DesignDocument& document, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_document(document) {
    // Reserves a strip on the top and left sides for the rulers; resizeEvent places them there.
    setViewportMargins(kRulerSize, kRulerSize, 0, 0);
    m_horizontalRuler = new Ruler(this, Qt::Horizontal);
    m_verticalRuler = new Ruler(this, Qt::Vertical);
    viewport()->setMouseTracking(true);
    viewport()->setAcceptDrops(true);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    // A definition change invalidates the prepared live label and the scroll ranges, because the
    // design height can change with the bands.
    connect(&m_document, &DesignDocument::definitionChanged, this, [this] {
        m_livePrepared = false;
        updateScrollBars();
        viewport()->update();
        updateRulers();
    });
    // A selection change needs only a repaint, plus the rulers for the shaded extent.
    connect(&m_document, &DesignDocument::selectionChanged, this, [this] {
        viewport()->update();
        updateRulers();
    });
    connect(&m_document, &DesignDocument::currentPageChanged, this, [this] {
        m_livePrepared = false;
        updateScrollBars();
        viewport()->update();
        updateRulers();
    });
}

PageCanvas::~PageCanvas() = default;

// Repaints only when the view actually changes.
void PageCanvas::setView(View view) {
    if (view == m_view)
        return;
    m_view = view;
    viewport()->update();
}

// A new label, or none, is prepared again on the next paint.
void PageCanvas::setLiveLabel(std::unique_ptr<LiveLabel> live) {
    m_live = std::move(live);
    m_livePrepared = false;
    viewport()->update();
}

// Prepares the label again after an edit and draws it again after a zoom; a paint that follows
// neither reuses the picture.
void PageCanvas::paintLabel(QPainter& p) {
    // A two-level cache. prepare runs after an edit or a page change and empties the image, and
    // render runs whenever the image is empty or the zoom has changed. sampleValuesShown is
    // emitted only when the state it reports changes.
    if (!m_livePrepared) {
        m_live->prepare(m_document.definition(), m_document.currentPageIndex());
        m_livePrepared = true;
        m_labelImage = QImage();
        if (m_live->showsSamples() != m_showsSamples) {
            m_showsSamples = m_live->showsSamples();
            emit sampleValuesShown(m_showsSamples);
        }
    }
    if (m_labelImage.isNull() || m_labelZoom != m_zoom) {
        // render refills m_printedBands, which paintObjects uses to skip objects in bands the
        // label has already drawn.
        m_printedBands.clear();
        m_labelImage =
            m_live->render(m_document.currentPage(), designRect(), m_zoom, &m_printedBands);
        m_labelZoom = m_zoom;
    }
    // The image is rendered at the current zoom, so it is drawn unscaled at the design area's
    // corner in view coordinates.
    p.drawImage(pageToView(designRect().topLeft()), m_labelImage);
}

void PageCanvas::setOptions(const DesignerOptions& options) {
    m_options = options;
    viewport()->update();
}

double PageCanvas::gridPx() const {
    return mmToPx(m_options.gridMm);
}

// Keeps the page point under the anchor, or under the viewport centre, fixed on screen. The point
// is found with the old zoom, the scroll ranges are widened for the new zoom, and the scroll bars
// are then moved by how far the point drifted. If it now appears at x 420 instead of 300, the
// horizontal value grows by 120. When the page fits the viewport, contentOrigin centres it and the
// range is 0, so the anchor cannot be kept.
void PageCanvas::setZoom(double zoom, std::optional<QPoint> anchor) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // An unchanged zoom returns early, so no zoomChanged is emitted.
    if (std::fabs(zoom - m_zoom) < 1e-9)
        return;
    const QPoint at = anchor.value_or(viewport()->rect().center());
    const QPointF pagePoint = viewToPage(at);
    m_zoom = zoom;
    updateScrollBars();
    const QPointF now = pageToView(pagePoint);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                    int(std::round(now.x() - at.x())));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + int(std::round(now.y() - at.y())));
    viewport()->update();
    updateRulers();
    emit zoomChanged(m_zoom);
}

// The largest zoom at which the design fits inside the viewport less its padding, rounded down to
// a multiple of 0.05. Room of 800×1000 for a 794×1123 design gives min(1.0076, 0.8905) = 0.8905,
// which becomes floor(17.81)/20 = 0.85.
double PageCanvas::fitZoom() const {
    const QRectF design = designRect();
    const QSize room = viewport()->size() - QSize(2 * kPadding, 2 * kPadding);
    if (design.isEmpty() || room.width() <= 0 || room.height() <= 0)
        return 1.0;
    const double z = std::min(room.width() / design.width(), room.height() / design.height());
    return std::clamp(std::floor(z * 20) / 20, kMinZoom, kMaxZoom);
}

// While armed, the next left press enters Drawing instead of selecting anything.
void PageCanvas::armInsertion(std::function<ReportObject()> factory) {
    m_insertion = std::move(factory);
    viewport()->setCursor(Qt::CrossCursor);
}

void PageCanvas::disarmInsertion() {
    m_insertion = nullptr;
    viewport()->unsetCursor();
}

// Starts from the paper, doubled in height when largeDesignHeight is set, then extended down to
// the bottom of the last band in the list plus the bottom margin.
QRectF PageCanvas::designRect() const {
    const ReportPage& page = m_document.currentPage();
    QRectF r = paperRect(page);
    if (page.largeDesignHeight)
        r.setHeight(r.height() * 2);
    if (!page.bands.empty()) {
        const QRectF last = bandRect(page, int(page.bands.size()) - 1);
        r.setBottom(std::max(r.bottom(), last.bottom() + mmToPx(page.bottomMargin)));
    }
    return r;
}

// Works per axis. When the scaled design plus padding fits, the design is centred; otherwise it
// starts at the padding minus the scroll value. A 600-pixel design at zoom 1 in a 1000-pixel
// viewport fits (648 < 1000), so x = 200. Rounding to whole pixels keeps the paper's edges on
// pixel boundaries.
QPointF PageCanvas::contentOrigin() const {
    const QRectF design = designRect();
    const double contentWidth = design.width() * m_zoom + 2 * kPadding;
    const double x = contentWidth < viewport()->width()
                         ? (viewport()->width() - design.width() * m_zoom) / 2
                         : kPadding - horizontalScrollBar()->value();
    const double contentHeight = design.height() * m_zoom + 2 * kPadding;
    const double y = contentHeight < viewport()->height()
                         ? (viewport()->height() - design.height() * m_zoom) / 2
                         : kPadding - verticalScrollBar()->value();
    return QPointF(std::round(x), std::round(y));
}

// The inverse of pageToView; both depend on the current scroll values through contentOrigin.
QPointF PageCanvas::viewToPage(QPointF view) const {
    return (view - contentOrigin()) / m_zoom;
}

QPointF PageCanvas::pageToView(QPointF page) const {
    return page * m_zoom + contentOrigin();
}

QRectF PageCanvas::pageToView(const QRectF& page) const {
    return QRectF(pageToView(page.topLeft()), page.size() * m_zoom);
}

// The scroll range is the content's excess over the viewport: 1200 pixels of content in a
// 900-pixel viewport give a range of 0 to 300. Content that fits gets a range of 0.
void PageCanvas::updateScrollBars() {
    const QRectF design = designRect();
    const int w = int(std::ceil(design.width() * m_zoom)) + 2 * kPadding;
    const int h = int(std::ceil(design.height() * m_zoom)) + 2 * kPadding;
    horizontalScrollBar()->setRange(0, std::max(0, w - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, h - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
}

void PageCanvas::updateRulers() {
    m_horizontalRuler->update();
    m_verticalRuler->update();
}

// The horizontal ruler also covers the corner square left of the viewport; the vertical one starts
// level with the viewport's top.
void PageCanvas::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    const QRect vp = viewport()->geometry();
    m_horizontalRuler->setGeometry(vp.left() - kRulerSize, vp.top() - kRulerSize,
                                   vp.width() + kRulerSize, kRulerSize);
    m_verticalRuler->setGeometry(vp.left() - kRulerSize, vp.top(), kRulerSize, vp.height());
    updateScrollBars();
}

// contentOrigin reads the scroll values itself, so a scroll only needs a repaint; the base class's
// pixel scrolling is not used.
void PageCanvas::scrollContentsBy(int, int) {
    viewport()->update();
    updateRulers();
}

// Alt turns off grid snapping and guides, but the grid size and tolerance are still filled in. The
// tolerance is in page pixels: 4 screen pixels at zoom 2 give 2.
SnapSettings PageCanvas::snapSettings(bool disabled) const {
    SnapSettings s;
    s.snapToGrid = !disabled && m_options.snapToGrid;
    s.gridPx = gridPx();
    s.guides = !disabled && m_options.guides;
    s.tolerancePx = kGrabDistance / m_zoom;
    return s;
}

// The objects being moved or resized are left out, case-insensitively, so an object never snaps to
// its own edges.
SnapTargets PageCanvas::snapTargets(const QStringList& moving) const {
    SnapTargets t;
    const ReportPage& page = m_document.currentPage();
    t.paper = paperRect(page);
    t.printable = printableRect(page);
    auto add = [&](int band, const ReportObject& object) {
        if (!moving.contains(objectBase(object).name, Qt::CaseInsensitive))
            t.others.push_back(objectRectOnPage(page, band, object));
    };
    for (size_t b = 0; b < page.bands.size(); ++b)
        for (const auto& object : page.bands[b].objects)
            add(int(b), object);
    for (const auto& object : page.objects)
        add(kPageLevel, object);
    return t;
}

// Grid lines are counted from the origin of the container under the point: the printable corner,
// or the band found by containerAt. With snapping off, the point is returned unchanged.
QPointF PageCanvas::snappedInsertPoint(QPointF pagePoint) const {
    const ReportPage& page = m_document.currentPage();
    const int band = page.bands.empty() ? kPageLevel : containerAt(page, pagePoint);
    const QPointF origin = containerOrigin(page, band);
    if (!m_options.snapToGrid)
        return pagePoint;
    return QPointF(snapToGrid(pagePoint.x(), origin.x(), gridPx()),
                   snapToGrid(pagePoint.y(), origin.y(), gridPx()));
}

// Hit rectangles are normalised, so a line drawn backwards with negative sizes still hits, and
// they grow by 4 screen pixels on each side so thin lines can be picked. An empty name means
// nothing was hit.
QString PageCanvas::objectAt(QPointF pagePoint) const {
    const ReportPage& page = m_document.currentPage();
    const double slack = kGrabDistance / m_zoom;
    auto hits = [&](int band, const ReportObject& object) {
        const QRectF r = objectRectOnPage(page, band, object).normalized();
        return r.adjusted(-slack, -slack, slack, slack).contains(pagePoint);
    };
    // Topmost first: bands' objects are drawn over the page's, later ones over earlier.
    for (int b = int(page.bands.size()) - 1; b >= 0; --b) {
        const auto& objects = page.bands[size_t(b)].objects;
        for (int i = int(objects.size()) - 1; i >= 0; --i)
            if (hits(b, objects[size_t(i)]))
                return objectBase(objects[size_t(i)]).name;
    }
    for (int i = int(page.objects.size()) - 1; i >= 0; --i)
        if (hits(kPageLevel, page.objects[size_t(i)]))
            return objectBase(page.objects[size_t(i)]).name;
    return {};
}

// Only selected objects' handles count, tested in selection order, within kGrabDistance screen
// pixels on both axes.
std::optional<PageCanvas::HandleHit> PageCanvas::handleAt(QPointF view) const {
    const ReportPage& page = m_document.currentPage();
    for (const ObjectLocation& l : selectedObjects(m_document)) {
        const ReportObject& object = report::designer::objectAt(m_document.definition(), l);
        const QRectF r = pageToView(objectRectOnPage(page, l.band, object));
        for (Handle h : shownHandles(r)) {
            const QPointF p = handlePoint(r, h);
            if (std::fabs(p.x() - view.x()) <= kGrabDistance &&
                std::fabs(p.y() - view.y()) <= kGrabDistance)
                return HandleHit{objectBase(object).name, h};
        }
    }
    return std::nullopt;
}

// The pointer must be within about 2.7 screen pixels (4 / 1.5) of a band's bottom edge and inside
// its width; the first band in the list wins.
std::optional<int> PageCanvas::bandBottomAt(QPointF view) const {
    const ReportPage& page = m_document.currentPage();
    for (size_t b = 0; b < page.bands.size(); ++b) {
        const QRectF r = pageToView(bandRect(page, int(b)));
        if (std::fabs(view.y() - r.bottom()) <= kGrabDistance / 1.5 && view.x() >= r.left() &&
            view.x() <= r.right())
            return int(b);
    }
    return std::nullopt;
}

// withCaption extends each band upward by its caption height, in page pixels, so a click on the
// caption strip also finds the band.
std::optional<int> PageCanvas::bandAt(QPointF pagePoint, bool withCaption) const {
    const ReportPage& page = m_document.currentPage();
    for (size_t b = 0; b < page.bands.size(); ++b) {
        QRectF r = bandRect(page, int(b));
        if (withCaption)
            r.setTop(r.top() - kBandCaptionHeight);
        if (r.contains(pagePoint))
            return int(b);
    }
    return std::nullopt;
}

// The union of the selected objects' normalised rectangles. It is null when no object is selected,
// and the ruler then skips its shading.
QRectF PageCanvas::selectionBounds() const {
    QRectF bounds;
    const ReportPage& page = m_document.currentPage();
    for (const ObjectLocation& l : selectedObjects(m_document)) {
        const QRectF r =
            objectRectOnPage(page, l.band, report::designer::objectAt(m_document.definition(), l));
        bounds = bounds.isNull() ? r.normalized() : bounds.united(r.normalized());
    }
    return bounds;
}

// Painting

void PageCanvas::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), kDeskColor);
    const ReportPage& page = m_document.currentPage();
    const QRectF design = pageToView(designRect());
    const QRectF paper = pageToView(paperRect(page));
    // Shadow, then the paper; what lies below the paper (bands reaching past it) is greyed.
    p.fillRect(design.translated(3, 3), QColor(0, 0, 0, 40));
    // The design area beyond the paper is filled light grey before the white paper goes over it.
    p.fillRect(design, QColor(0xF7, 0xF7, 0xF7));
    p.fillRect(paper, Qt::white);
    if (labelView())
        paintLabel(p);

    const QRectF area = printableRect(page);
    if (m_options.showGrid) {
        // Over the label the grid darkens only what is lighter than it, as if beneath.
        if (labelView())
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
        paintGrid(p, area);
        // Restores the normal composition so margins, bands and objects draw normally.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // Margins: the printable area's edge.
    p.setPen(QPen(QColor(0x9A, 0xA7, 0xB8), 0, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(pageToView(area));
    paintBands(p);
    paintObjects(p);
    // Objects the paper's edge would cut.
    const PreparedReportPtr printed = m_live ? m_live->pages() : nullptr;
    paintEdgeMarkers(p, edgeCuts(page, printed ? &printed->firstPageBands() : nullptr),
                     [this](const QRectF& r) { return pageToView(r); });
    paintSelection(p);

    // Guides while dragging.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kGuideColor, 0, Qt::DashLine));
    for (const Guide& g : m_guides) {
        if (g.orientation == Qt::Vertical) {
            const double x = pageToView(QPointF(g.position, 0)).x();
            p.drawLine(QPointF(x, design.top()), QPointF(x, design.bottom()));
        } else {
            const double y = pageToView(QPointF(0, g.position)).y();
            p.drawLine(QPointF(design.left(), y), QPointF(design.right(), y));
        }
    }
    // The rubber or drawing rectangle runs from the press point to the current pointer, normalised
    // so a drag in any direction works.
    if (m_mode == Mode::Rubber || m_mode == Mode::Drawing) {
        p.setPen(QPen(kSelectionColor, 0, Qt::DashLine));
        p.setBrush(
            QColor(kSelectionColor.red(), kSelectionColor.green(), kSelectionColor.blue(), 30));
        p.drawRect(QRectF(pageToView(m_pressPage), pageToView(m_pointerPage)).normalized());
    }
}

// Thins the grid by doubling the step until lines are at least 6 screen pixels apart. A 4-pixel
// grid at zoom 0.5 is 2 screen pixels, so every becomes 4 and lines are drawn every 16 page
// pixels. A step of zero or less returns first, which keeps the doubling loop from running
// forever.
void PageCanvas::paintGrid(QPainter& p, const QRectF& area) const {
    double step = gridPx();
    if (step <= 0)
        return;
    // Lines closer than 6 screen pixels would turn the page grey: thin them out.
    int every = 1;
    while (step * every * m_zoom < 6)
        every *= 2;
    step *= every;
    const QRectF view = pageToView(area);
    const QPen light(QColor(0xE6, 0xEC, 0xF4), 0);
    const QPen strong(QColor(0xCF, 0xDA, 0xE8), 0);
    const double centimetre = mmToPx(10);
    // A line is strong when its offset from the printable corner is a whole number of centimetres,
    // within 1e-6.
    auto isStrong = [&](double offset) {
        const double k = offset / centimetre;
        return std::fabs(k - std::round(k)) < 1e-6;
    };
    // The 1e-6 lets a line that lands on the far edge still be drawn despite the error that
    // repeated addition accumulates.
    for (double x = 0; x <= area.width() + 1e-6; x += step) {
        p.setPen(isStrong(x) ? strong : light);
        const double vx = std::round(pageToView(QPointF(area.left() + x, 0)).x()) + 0.5;
        p.drawLine(QPointF(vx, view.top()), QPointF(vx, view.bottom()));
    }
    for (double y = 0; y <= area.height() + 1e-6; y += step) {
        p.setPen(isStrong(y) ? strong : light);
        const double vy = std::round(pageToView(QPointF(0, area.top() + y)).y()) + 0.5;
        p.drawLine(QPointF(view.left(), vy), QPointF(view.right(), vy));
    }
}

void PageCanvas::paintBands(QPainter& p) const {
    const ReportPage& page = m_document.currentPage();
    QFont captionFont = font();
    for (size_t b = 0; b < page.bands.size(); ++b) {
        const Band& band = page.bands[b];
        const QRectF r = pageToView(bandRect(page, int(b)));
        const QColor color = bandColor(band.kind);
        const bool selected = m_document.isSelected(band.name);
        QColor tint = color;
        // A selected band's tint is more opaque: an alpha of 40 instead of 18.
        tint.setAlpha(selected ? 40 : 18);
        // The label view shows the band's paper as it prints, unless the band is selected.
        if (!labelView() || selected)
            p.fillRect(r, tint);
        // The caption strip sits above the band, with a height that scales with the zoom. setTop
        // caps it at 18 screen pixels while keeping its bottom on the band's top edge, so a
        // 20-page-pixel caption at zoom 2 is shown 18 pixels high instead of 40.
        QRectF caption(r.left(), r.top() - kBandCaptionHeight * m_zoom, r.width(),
                       kBandCaptionHeight * m_zoom);
        caption.setTop(std::max(caption.top(), caption.bottom() - 18));
        QColor strip = color;
        strip.setAlpha(selected ? 255 : 200);
        p.fillRect(caption, strip);
        p.setPen(QPen(color, 0));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        QString text = QStringLiteral("%1: %2").arg(band.name, bandKindCaption(band.kind));
        if (!band.dataSetName.isEmpty())
            text += QStringLiteral(" — %1").arg(band.dataSetName);
        if (band.columns > 1)
            text += QStringLiteral(" (%1 sütun)").arg(band.columns);
        // The caption shrinks with the zoom: its text must fit in it, or not be drawn at all.
        const int textPx = std::min(11, int(caption.height()) - 3);
        if (textPx < 6)
            continue;
        captionFont.setPixelSize(textPx);
        p.setFont(captionFont);
        const QRectF textRect = caption.adjusted(6, 0, -6, 0);
        p.setPen(Qt::white);
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(text, Qt::ElideRight, int(textRect.width())));
    }
}

void PageCanvas::paintObjects(QPainter& p) {
    const ReportPage& page = m_document.currentPage();
    const bool label = labelView();
    // Page-level objects count as printed, so in the label view they come only from the label
    // picture and are not drawn from their design.
    auto printed = [&](int band) {
        return band == kPageLevel || std::find(m_printedBands.begin(), m_printedBands.end(),
                                               band) != m_printedBands.end();
    };
    auto paintOne = [&](int band, const ReportObject& object) {
        const QRectF r = objectRectOnPage(page, band, object);
        // The label view has drawn what printed; a band that printed nothing shows its design.
        if (!label || !printed(band)) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            // Moves the painter into page pixels, so paintDesignObject can draw with the object's
            // page rectangle unchanged.
            p.translate(contentOrigin());
            p.scale(m_zoom, m_zoom);
            paintDesignObject(p, object, r, m_pictures);
            p.restore();
        }
        // Unframed objects get a faint outline so their extent shows.
        const ObjectBase& base = objectBase(object);
        // Lines and shapes draw their own outline, so only other unframed objects get the dotted
        // one.
        const bool framed = base.frame.hasLines() || objectKind(object) == ObjectKind::Line ||
                            objectKind(object) == ObjectKind::Shape;
        if (!framed) {
            p.setPen(QPen(QColor(0xB0, 0xB8, 0xC4), 0, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(pageToView(r));
        }
        if (!base.visible) {
            // A hatched overlay marks objects whose visible flag is off.
            p.fillRect(pageToView(r), QBrush(QColor(120, 120, 120, 60), Qt::BDiagPattern));
        }
    };
    // Page-level objects are painted first and band objects after them, which matches the
    // topmost-first order objectAt searches in.
    for (const auto& object : page.objects)
        paintOne(kPageLevel, object);
    for (size_t b = 0; b < page.bands.size(); ++b)
        for (const auto& object : page.bands[b].objects)
            paintOne(int(b), object);
}

// The first selected object is the primary one: its handles are filled, while the others' are
// white.
void PageCanvas::paintSelection(QPainter& p) const {
    const ReportPage& page = m_document.currentPage();
    const auto selected = selectedObjects(m_document);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (size_t i = 0; i < selected.size(); ++i) {
        const ObjectLocation& l = selected[i];
        const ReportObject& object = report::designer::objectAt(m_document.definition(), l);
        const QRectF r = pageToView(objectRectOnPage(page, l.band, object));
        p.setPen(QPen(kSelectionColor, 0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        const bool primary = i == 0;
        for (Handle h : shownHandles(r)) {
            const QPointF c = handlePoint(r, h);
            const QRectF box(c.x() - kHandleSize / 2, c.y() - kHandleSize / 2, kHandleSize,
                             kHandleSize);
            p.setPen(QPen(kSelectionColor, 0));
            p.setBrush(primary ? QBrush(kSelectionColor) : QBrush(Qt::white));
            p.drawRect(box);
        }
    }
}

// Mouse

Qt::CursorShape PageCanvas::cursorFor(QPointF view) const {
    // Follows the same priorities as a press: insertion, then handles, then band bottoms, then
    // objects.
    if (m_insertion)
        return Qt::CrossCursor;
    if (const auto hit = handleAt(view)) {
        switch (hit->handle) {
        case Handle::TopLeft:
        case Handle::BottomRight:
            return Qt::SizeFDiagCursor;
        case Handle::TopRight:
        case Handle::BottomLeft:
            return Qt::SizeBDiagCursor;
        case Handle::Left:
        case Handle::Right:
            return Qt::SizeHorCursor;
        default:
            return Qt::SizeVerCursor;
        }
    }
    if (bandBottomAt(view))
        return Qt::SplitVCursor;
    if (!objectAt(viewToPage(view)).isEmpty())
        return Qt::SizeAllCursor;
    return Qt::ArrowCursor;
}

void PageCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPointF view = event->position();
    // The press position in view pixels measures the drag distance; in page pixels it anchors the
    // move delta and the rubber rectangle.
    m_pressView = view.toPoint();
    m_pressPage = viewToPage(view);
    m_pointerPage = m_pressPage;
    m_pressModifiers = event->modifiers();
    m_guides.clear();

    if (m_insertion) {
        m_mode = Mode::Drawing; // a click places the object, a drag draws it to its size
        return;
    }
    if (const auto hit = handleAt(view)) {
        // handleAt found this name among the selected objects, so locateObject is expected to
        // succeed and its result is used without a check.
        const auto l = locateObject(m_document.definition(), hit->name);
        const ReportPage& page = m_document.currentPage();
        m_pressedName = hit->name;
        m_handle = hit->handle;
        m_startRect = objectRectOnPage(page, l->band,
                                       report::designer::objectAt(m_document.definition(), *l));
        m_gridOrigin = containerOrigin(page, l->band);
        m_targets = snapTargets({hit->name});
        // Opens a live edit that each mouse move changes through updateLive; release commits it,
        // and Escape cancels it.
        m_document.beginLive(QStringLiteral("Boyutlandır"));
        m_mode = Mode::Resizing;
        return;
    }
    // Dragging a band's bottom edge selects that band alone and changes only its height.
    if (const auto band = bandBottomAt(view)) {
        const ReportPage& page = m_document.currentPage();
        m_pressedName = page.bands[size_t(*band)].name;
        m_startRect = bandRect(page, *band);
        m_document.setSelection({m_pressedName});
        m_document.beginLive(QStringLiteral("Bant yüksekliği"));
        m_mode = Mode::BandHeight;
        return;
    }
    const QString name = objectAt(m_pressPage);
    // Shift or Ctrl toggles the pressed object in or out of the selection instead of replacing it.
    const bool adding = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (!name.isEmpty()) {
        m_pressedName = name;
        if (adding) {
            QStringList selection = m_document.selection();
            // Removing an object from the selection ends the gesture, so no drag follows.
            if (m_document.isSelected(name)) {
                selection.removeIf(
                    [&](const QString& s) { return s.compare(name, Qt::CaseInsensitive) == 0; });
                m_document.setSelection(selection);
                m_mode = Mode::Idle;
                return;
            }
            // A band in the selection does not mix with objects.
            selection.removeIf([&](const QString& s) {
                return !locateObject(m_document.definition(), s).has_value();
            });
            selection << name;
            m_document.setSelection(selection);
        } else if (!m_document.isSelected(name)) {
            m_document.setSelection({name});
        }
        // Stays pressed until the pointer passes the drag distance, and only then turns into
        // Moving.
        m_mode = Mode::PressedObject;
        return;
    }
    m_pressedName.clear();
    // A press on empty space starts a rubber band; on release it selects objects, a band or
    // nothing.
    m_mode = Mode::Rubber;
}

void PageCanvas::startMove() {
    const ReportPage& page = m_document.currentPage();
    m_movingNames.clear();
    for (const ObjectLocation& l : selectedObjects(m_document))
        m_movingNames << objectBase(report::designer::objectAt(m_document.definition(), l)).name;
    // With no objects selected, for example when only a band is selected, the mode stays
    // PressedObject and no move starts.
    if (m_movingNames.isEmpty())
        return;
    // The delta is applied to the bounds of the whole selection, so the objects keep their
    // spacing.
    m_startRect = selectionBounds();
    const auto l = locateObject(m_document.definition(), m_pressedName);
    const int band = l ? l->band : kPageLevel;
    m_gridOrigin = containerOrigin(page, band);
    // The grid catches the pressed object's corner: make the bounds start there.
    if (l) {
        const QRectF pressed = objectRectOnPage(
            page, l->band, report::designer::objectAt(m_document.definition(), *l));
        // Shifts the grid by the gap between the bounds' corner and the pressed object's corner,
        // so snapping the bounds puts the pressed object on its own container's grid. With bounds
        // at (100, 50), the object at (130, 70), a container origin of (37, 37) and a 10-pixel
        // grid, the grid origin becomes (7, 17); bounds snapped to x = 107 put the object at 137 =
        // 37 + 100.
        m_gridOrigin += m_startRect.topLeft() - pressed.topLeft();
    }
    m_targets = snapTargets(m_movingNames);
    // One live edit spans the whole drag.
    m_document.beginLive(QStringLiteral("Taşı"));
    m_mode = Mode::Moving;
}

void PageCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF view = event->position();
    // The pointer is tracked with or without a button held, for the rulers and the pointerMoved
    // signal.
    m_pointerPage = viewToPage(view);
    emit pointerMoved(m_pointerPage);
    updateRulers();
    // Without the left button held, a move only updates the cursor to show what a press would do.
    if (!(event->buttons() & Qt::LeftButton)) {
        viewport()->setCursor(cursorFor(view));
        return;
    }
    // Holding Alt disables snapping for this move.
    const bool noSnap = event->modifiers() & Qt::AltModifier;
    const int page = m_document.currentPageIndex();
    switch (m_mode) {
    case Mode::PressedObject:
        // Below the platform's drag distance, measured as a Manhattan length, nothing moves, so a
        // click does not shift objects by a pixel.
        if ((view.toPoint() - m_pressView).manhattanLength() < QApplication::startDragDistance())
            return;
        startMove();
        if (m_mode != Mode::Moving)
            return;
        [[fallthrough]];
    case Mode::Moving: {
        // The delta is always measured from the press point, not from the previous event.
        const MoveResult snap = snapMove(m_startRect, m_pointerPage - m_pressPage, m_gridOrigin,
                                         m_targets, snapSettings(noSnap));
        m_guides = snap.guides;
        const QStringList names = m_movingNames;
        m_document.updateLive(
            [&](ReportDefinition& d) { return moveObjects(d, page, names, snap.delta); });
        break;
    }
    case Mode::Resizing: {
        const auto l = locateObject(m_document.definition(), m_pressedName);
        const bool line = l && objectKind(report::designer::objectAt(m_document.definition(),
                                                                     *l)) == ObjectKind::Line;
        const ResizeResult snap = snapResize(m_startRect, m_handle, m_pointerPage, m_gridOrigin,
                                             m_targets, snapSettings(noSnap), line ? 0 : 1);
        m_guides = snap.guides;
        const QString name = m_pressedName;
        m_document.updateLive(
            [&](ReportDefinition& d) { return setComponentRect(d, page, name, snap.rect); });
        break;
    }
    case Mode::BandHeight: {
        // The bottom is snapped to grid lines counted from the band's top and is never raised
        // above it, so the height stays at zero or more.
        double bottom = m_pointerPage.y();
        if (!noSnap && m_options.snapToGrid)
            bottom = snapToGrid(bottom, m_startRect.top(), gridPx());
        QRectF r = m_startRect;
        r.setBottom(std::max(r.top(), bottom));
        const QString name = m_pressedName;
        m_document.updateLive(
            [&](ReportDefinition& d) { return setComponentRect(d, page, name, r); });
        break;
    }
    // These modes only repaint the dashed rectangle; the selection or insertion happens on
    // release.
    case Mode::Rubber:
    case Mode::Drawing:
        viewport()->update();
        break;
    case Mode::Idle:
        break;
    }
}

void PageCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    const bool adding = m_pressModifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    // Uses the same threshold as the press-to-move switch, so a press that never moved far enough
    // counts as a click.
    const bool dragged = (event->position().toPoint() - m_pressView).manhattanLength() >=
                         QApplication::startDragDistance();
    switch (m_mode) {
    case Mode::Drawing:
        finishInsertion(viewToPage(event->position()), dragged);
        break;
    case Mode::Moving:
    case Mode::Resizing:
    case Mode::BandHeight:
        m_document.commitLive();
        break;
    case Mode::PressedObject:
        // A click on one of several selected objects keeps that one alone.
        if (!adding && m_document.selection().size() > 1)
            m_document.setSelection({m_pressedName});
        break;
    case Mode::Rubber: {
        const QPointF release = viewToPage(event->position());
        // A click on empty space selects the band under it, its caption included. Otherwise it
        // clears the selection unless Shift or Ctrl was held.
        if (!dragged) {
            const auto band = bandAt(release, true);
            if (band)
                m_document.setSelection({m_document.currentPage().bands[size_t(*band)].name});
            else if (!adding)
                m_document.setSelection({});
            break;
        }
        const QRectF rubber = QRectF(m_pressPage, release).normalized();
        // When adding, objects already selected are kept and any selected band is dropped.
        QStringList names = adding ? m_document.selection() : QStringList();
        names.removeIf([&](const QString& s) {
            return !locateObject(m_document.definition(), s).has_value();
        });
        const ReportPage& page = m_document.currentPage();
        auto take = [&](int band, const ReportObject& object) {
            const QRectF r = objectRectOnPage(page, band, object).normalized();
            // Touching counts: QRectF::intersects never holds for a line, which has no area.
            if (r.left() <= rubber.right() && rubber.left() <= r.right() &&
                r.top() <= rubber.bottom() && rubber.top() <= r.bottom())
                names << objectBase(object).name;
        };
        for (const auto& object : page.objects)
            take(kPageLevel, object);
        for (size_t b = 0; b < page.bands.size(); ++b)
            for (const auto& object : page.bands[b].objects)
                take(int(b), object);
        m_document.setSelection(names);
        break;
    }
    case Mode::Idle:
        break;
    }
    // Runs after every case, so the mode returns to Idle and the guides disappear.
    finishDrag();
}

void PageCanvas::finishInsertion(QPointF releasePage, bool dragged) {
    if (!m_insertion)
        return;
    // The factory is moved out first, so disarmInsertion can clear the armed state while the
    // factory is still called.
    auto factory = std::move(m_insertion);
    disarmInsertion();
    ReportObject object = factory();
    ObjectBase& base = objectBase(object);
    const ObjectKind kind = objectKind(object);
    const ReportPage& page = m_document.currentPage();
    const QPointF start = snappedInsertPoint(m_pressPage);
    QRectF rect;
    if (dragged) {
        const QPointF end = snappedInsertPoint(releasePage);
        // A line runs the way it was drawn; everything else takes the box.
        rect = kind == ObjectKind::Line ? QRectF(start, end) : QRectF(start, end).normalized();
    } else {
        // A click places an object of the factory's default size inside the printable area or the
        // band under the click.
        const int band = page.bands.empty() ? kPageLevel : containerAt(page, start);
        const QRectF container = band == kPageLevel ? printableRect(page) : bandRect(page, band);
        rect = clickPlacement(QSizeF(base.width, base.height), kind == ObjectKind::Picture, start,
                              container);
    }
    // The size goes into the object and the position into insertObject.
    base.width = rect.width();
    base.height = rect.height();
    insertObject(m_document, std::move(object), rect.topLeft());
    emit insertionFinished();
}

void PageCanvas::editTextInPlace(const QString& name) {
    const auto l = locateObject(m_document.definition(), name);
    if (!l)
        return;
    const ReportObject& object = report::designer::objectAt(m_document.definition(), *l);
    const auto* memo = std::get_if<MemoObject>(&object);
    if (!memo)
        return;
    // Any open editor is closed first, so only one exists at a time.
    closeTextEditor();
    auto* editor = new InPlaceTextEditor(name, memo->text, viewport());
    QRectF r = pageToView(objectRectOnPage(m_document.currentPage(), l->band, object)).normalized();
    // Room to type in, even on a small text at a low zoom.
    r.setWidth(std::max(r.width(), 160.0));
    r.setHeight(std::max(r.height(), 30.0));
    editor->setGeometry(r.toAlignedRect());
    QFont f = editor->font();
    f.setFamily(memo->font.name);
    // The object's pixel height is scaled by the zoom and kept between 9 and 48: 12 pixels at zoom
    // 0.5 give 6, which is raised to 9.
    f.setPixelSize(std::clamp(int(std::lround(memo->font.height * m_zoom)), 9, 48));
    editor->setFont(f);
    connect(editor, &InPlaceTextEditor::finished, this,
            [this](const QString& object, const QString& text) {
                // closeTextEditor uses deleteLater because the editor is still inside its own
                // signal when this runs.
                closeTextEditor();
                setObjectText(m_document, object, text);
            });
    connect(editor, &InPlaceTextEditor::cancelled, this, [this] {
        closeTextEditor();
        setFocus(Qt::OtherFocusReason);
    });
    connect(editor, &InPlaceTextEditor::fieldInserted, this, [this](const QString& field) {
        emit statusMessage(
            QStringLiteral("\"%1\" alanı metne, imlecin olduğu yere eklendi").arg(field));
    });
    m_textEditor = editor;
    editor->show();
    editor->setFocus(Qt::MouseFocusReason);
}

void PageCanvas::closeTextEditor() {
    if (m_textEditor) {
        m_textEditor->hide();
        m_textEditor->deleteLater();
        m_textEditor = nullptr;
    }
}

void PageCanvas::finishDrag() {
    m_mode = Mode::Idle;
    m_guides.clear();
    m_movingNames.clear();
    viewport()->update();
}

// A double-click on a memo opens the in-place editor; any other object is reported through
// objectDoubleClicked.
void PageCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QString name = objectAt(viewToPage(event->position()));
    if (name.isEmpty())
        return;
    m_document.setSelection({name});
    const auto l = locateObject(m_document.definition(), name);
    if (l &&
        objectKind(report::designer::objectAt(m_document.definition(), *l)) == ObjectKind::Memo)
        editTextInPlace(name);
    else
        emit objectDoubleClicked(name);
}

void PageCanvas::focusOutEvent(QFocusEvent* event) {
    // A drag cut short (a dialog popping up) ends where it is.
    if (m_document.isLive())
        m_document.commitLive();
    if (m_mode != Mode::Idle)
        finishDrag();
    QAbstractScrollArea::focusOutEvent(event);
}

// Escape first cancels a live drag, then disarms a pending insertion, and otherwise clears the
// selection.
void PageCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (m_document.isLive()) {
            m_document.cancelLive();
            finishDrag();
        } else if (m_insertion) {
            disarmInsertion();
            finishDrag();
            emit insertionFinished();
        } else {
            m_document.setSelection({});
        }
        event->accept();
        return;
    }
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Arrows pass to the base class, which scrolls, during a live drag or when no object is
    // selected.
    if (m_document.isLive() || selectedObjects(m_document).empty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Shift asks for a fine step and Ctrl resizes instead of moving. A grid of 0 is passed when
    // snapping is off.
    const bool fine = event->modifiers() & Qt::ShiftModifier;
    const double grid = m_options.snapToGrid ? gridPx() : 0;
    if (event->modifiers() & Qt::ControlModifier)
        nudgeSelectionSize(m_document, dx, dy, fine, grid);
    else
        nudgeSelection(m_document, dx, dy, fine, grid);
    event->accept();
}

void PageCanvas::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // 120 units make one wheel notch, and each notch multiplies the zoom by 1.25: two notches
        // give ×1.5625, anchored at the pointer.
        const double notches = event->angleDelta().y() / 120.0;
        if (notches != 0)
            setZoom(m_zoom * std::pow(1.25, notches), event->position().toPoint());
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

// Drops from the data tree

void PageCanvas::dragEnterEvent(QDragEnterEvent* event) {
    // Only field and expression drags are accepted; anything else is refused on entry.
    const QMimeData* mime = event->mimeData();
    if (mime->hasFormat(QString::fromLatin1(kFieldMimeType)) ||
        mime->hasFormat(QString::fromLatin1(kExpressionMimeType)))
        event->acceptProposedAction();
}

void PageCanvas::dragMoveEvent(QDragMoveEvent* event) {
    // Keeps the rulers' pointer line following the drag.
    m_pointerPage = viewToPage(event->position());
    updateRulers();
    event->acceptProposedAction();
}

// A field lands on what is under the pointer: a barcode or picture is bound to it, a text shows
// it; on empty space it becomes a new bound text.
void PageCanvas::dropField(const FieldReference& field, QPointF pagePoint, QPointF insertPoint) {
    // The target is hit-tested at the raw pointer, while a new text goes to the snapped insert
    // point.
    const QString target = objectAt(pagePoint);
    const FieldDropResult result =
        target.isEmpty() ? FieldDropResult::None : dropFieldOnObject(m_document, target, field);
    switch (result) {
    case FieldDropResult::BoundBarcode:
        emit statusMessage(
            QStringLiteral("%1 barkodu artık \"%2\" alanını basıyor").arg(target, field.field));
        return;
    case FieldDropResult::BoundPicture:
        emit statusMessage(
            QStringLiteral("%1 resmi artık \"%2\" alanından geliyor").arg(target, field.field));
        return;
    case FieldDropResult::ReplacedText:
        emit statusMessage(
            QStringLiteral("%1 metninin yerine \"%2\" alanı kondu").arg(target, field.field));
        return;
    case FieldDropResult::None:
        break;
    }
    const QString name =
        insertFieldText(m_document, field.dataSet, field.dataSetName, field.field, insertPoint);
    if (!name.isEmpty())
        emit statusMessage(
            QStringLiteral("\"%1\" alanını gösteren yeni metin: %2").arg(field.field, name));
}

void PageCanvas::dropEvent(QDropEvent* event) {
    const QMimeData* mime = event->mimeData();
    const QPointF at = snappedInsertPoint(viewToPage(event->position()));
    if (mime->hasFormat(QString::fromLatin1(kFieldMimeType))) {
        // The field payload is three newline-separated parts: data set, data set name and field.
        // The last two must be non-empty; anything else is ignored and the drop is not accepted.
        const QStringList parts =
            QString::fromUtf8(mime->data(QString::fromLatin1(kFieldMimeType))).split(u'\n');
        if (parts.size() == 3 && !parts[1].isEmpty() && !parts[2].isEmpty()) {
            dropField(FieldReference{parts[0], parts[1], parts[2]}, viewToPage(event->position()),
                      at);
            event->acceptProposedAction();
        }
    } else if (mime->hasFormat(QString::fromLatin1(kExpressionMimeType))) {
        // The dropped expression becomes the text of a new text object at the snapped point.
        MemoObject memo = newTextObject();
        memo.text = QString::fromUtf8(mime->data(QString::fromLatin1(kExpressionMimeType)));
        insertObject(m_document, memo, at);
        event->acceptProposedAction();
    }
    // Focus returns to the canvas so the arrow keys and Escape reach it after the drop.
    setFocus(Qt::OtherFocusReason);
}

} // namespace report::designer
