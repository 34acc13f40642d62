#pragma once

#include "report/designer/design_document.h"
#include "report/designer/designer_options.h"
#include "report/designer/field_binding.h"
#include "report/designer/object_painter.h"
#include "report/designer/snapping.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace report::designer {

class LiveLabel;
class Ruler;

// The page being designed, at a zoom, with rulers in millimetres, the grid, margins, bands and
// objects; selection, moving and resizing with the mouse and the arrow keys; fields dropped from
// the data tree. Every change goes through the document's commands.
class PageCanvas : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr double kMinZoom = 0.25;
    static constexpr double kMaxZoom = 8.0;
    // Drag data of a dataset field: "component\nreport-side name\nfield" in UTF-8.
    static constexpr char kFieldMimeType[] = "application/x-etiket-report-field";
    // Drag data of an expression (a variable): the text to put in a new text object.
    static constexpr char kExpressionMimeType[] = "application/x-etiket-report-expression";

    explicit PageCanvas(DesignDocument& document, QWidget* parent = nullptr);
    ~PageCanvas() override;

    // The label as it will print (the engine's preparation over the label data), or the
    // objects with their expressions unevaluated.
    enum class View { Label, Expressions };
    View view() const { return m_view; }
    void setView(View view);
    // What the label view prepares with; without it the canvas shows expressions only.
    void setLiveLabel(std::unique_ptr<LiveLabel> live);
    // Whether the label view shows sample values (the host had no data yet).
    bool showsSampleValues() const { return m_showsSamples; }

    double zoom() const { return m_zoom; }
    // Keeps the page point under `anchor` (viewport coordinates) in place; default: the centre.
    void setZoom(double zoom, std::optional<QPoint> anchor = std::nullopt);
    double fitZoom() const;
    void zoomToFit() { setZoom(fitZoom()); }

    const DesignerOptions& options() const { return m_options; }
    void setOptions(const DesignerOptions& options);
    double gridPx() const;

    // The next click on the page places an object made by `factory` there.
    void armInsertion(std::function<ReportObject()> factory);
    void disarmInsertion();
    bool isInsertionArmed() const { return bool(m_insertion); }

    // Viewport coordinates <-> page pixels.
    QPointF viewToPage(QPointF view) const;
    QPointF pageToView(QPointF page) const;
    QRectF pageToView(const QRectF& page) const;

    // The topmost object at a page point, or empty.
    QString objectAt(QPointF pagePoint) const;
    // Opens the text of text object `name` for editing where it stands; the edit is one undo
    // step when it ends.
    void editTextInPlace(const QString& name);
    // The design surface: the paper, lengthened when bands reach below it.
    QRectF designRect() const;

signals:
    void zoomChanged(double zoom);
    void pointerMoved(QPointF pagePoint);
    void objectDoubleClicked(const QString& name);
    void insertionFinished();
    // A short note for the status bar about what the last action did.
    void statusMessage(const QString& text);
    // The label view changed between the host's data and sample values.
    void sampleValuesShown(bool samples);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class Ruler;
    enum class Mode { Idle, PressedObject, Moving, Resizing, BandHeight, Rubber, Drawing };

    struct HandleHit {
        QString name;
        Handle handle = Handle::None;
    };

    void updateScrollBars();
    QPointF contentOrigin() const; // where the paper's corner lies in viewport coordinates
    SnapSettings snapSettings(bool disabled) const;
    SnapTargets snapTargets(const QStringList& moving) const;
    QPointF snappedInsertPoint(QPointF pagePoint) const;
    std::optional<HandleHit> handleAt(QPointF view) const;
    std::optional<int> bandBottomAt(QPointF view) const;
    std::optional<int> bandAt(QPointF pagePoint, bool withCaption) const;
    QRectF selectionBounds() const;
    void startMove();
    void paintGrid(QPainter& painter, const QRectF& area) const;
    void paintBands(QPainter& painter) const;
    void paintLabel(QPainter& painter);
    bool labelView() const { return m_view == View::Label && m_live; }
    void paintObjects(QPainter& painter);
    void paintSelection(QPainter& painter) const;
    Qt::CursorShape cursorFor(QPointF view) const;
    void finishDrag();
    void finishInsertion(QPointF releasePage, bool dragged);
    void closeTextEditor();
    void dropField(const FieldReference& field, QPointF pagePoint, QPointF insertPoint);
    void updateRulers();

    DesignDocument& m_document;
    DesignerOptions m_options;
    PictureStore m_pictures;
    double m_zoom = 1.0;
    Ruler* m_horizontalRuler = nullptr;
    Ruler* m_verticalRuler = nullptr;
    std::function<ReportObject()> m_insertion;
    QPointer<QWidget> m_textEditor;
    View m_view = View::Label;
    std::unique_ptr<LiveLabel> m_live;
    bool m_livePrepared = false; // the definition has not changed since the last preparation
    QImage m_labelImage;         // at m_labelZoom; null when it must be drawn again
    double m_labelZoom = 0;
    std::vector<int> m_printedBands;
    bool m_showsSamples = false;

    Mode m_mode = Mode::Idle;
    QPoint m_pressView;
    QPointF m_pressPage;
    QPointF m_pointerPage;
    Qt::KeyboardModifiers m_pressModifiers;
    QString m_pressedName; // object or band the press began on
    Handle m_handle = Handle::None;
    QRectF m_startRect;   // resized object's or moved selection's rectangle at press
    QPointF m_gridOrigin; // container origin of the pressed object
    SnapTargets m_targets;
    std::vector<Guide> m_guides;
    QStringList m_movingNames;
};

} // namespace report::designer
