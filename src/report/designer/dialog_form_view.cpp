/*
 * Shows a dialog page as a form of real widgets on a grey canvas, with a transparent overlay on
 * top that paints the selection and takes mouse presses, moves and releases through an event
 * filter. showPage rebuilds everything from the page: build makes one widget per control,
 * depth-first, into m_shown and records each entry's parent index, and later hit tests and lookups
 * search that list. A press either completes a pending insert by emitting insertRequested for the
 * innermost container under the point, or selects the control there and starts a move or a resize.
 * Drags move only the widget, and release emits rectRequested with the final rectangle.
 */
#include "report/designer/dialog_form_view.h"

#include "report/dialog/control_widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace report::designer {

namespace {

constexpr int kFormMargin = 16; // px around the page on the canvas
constexpr int kHandle = 6;      // px: the resize corner and the handles drawn
// Moves under 2 px in Manhattan length count as a click, not a drag.
constexpr int kDragThreshold = 2;

// Paints the selection over the form's widgets and takes the mouse for the view.
class Overlay : public QWidget {
public:
    Overlay(QWidget* form, std::function<void(QPainter&)> paint)
        : QWidget(form)
        , m_paint(std::move(paint)) {
        // Moves arrive even with no button held, and drag() ignores them unless a press started a
        // drag.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_paint(painter);
    }

private:
    std::function<void(QPainter&)> m_paint;
};

} // namespace

DialogFormView::DialogFormView(QWidget* parent)
    : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x9a, 0x9a, 0x9a));
    setPalette(p);
}

void DialogFormView::showPage(const DialogPage* page) {
    m_page = page;
    // Cleared first because its entries point at the old page's controls and widgets.
    m_shown.clear();
    // The old form may be handling the click that changed the page: it goes when that is done.
    if (m_form) {
        m_form->hide();
        m_form->removeEventFilter(this);
        if (m_overlay)
            m_overlay->removeEventFilter(this);
        m_form->deleteLater();
    }
    // Reset at once, because the old form is only deleted later.
    m_form = nullptr;
    m_overlay = nullptr;
    if (!page)
        return;
    m_form = new QWidget(this);
    m_form->setObjectName(QStringLiteral("dialogForm"));
    m_form->setAutoFillBackground(true);
    applyAppearance(page->font, page->color, m_form);
    // The form is at least 40 by 40 px, however small the page is.
    m_form->setGeometry(kFormMargin, kFormMargin, std::max(40, int(page->width)),
                        std::max(40, int(page->height)));
    // -1 marks the top-level controls as having no parent entry.
    build(page->controls, m_form, -1);
    // The lambda reads m_overlay and m_selected each time it paints: a dashed border marks the
    // page edge, and the selected control gets a box with a filled kHandle square in its
    // bottom-right corner.
    m_overlay = new Overlay(m_form, [this](QPainter& painter) {
        painter.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        painter.drawRect(m_overlay->rect().adjusted(0, 0, -1, -1));
        if (auto rect = controlRect(m_selected)) {
            painter.setPen(QPen(QColor(0, 90, 200), 1));
            painter.drawRect(rect->adjusted(0, 0, -1, -1));
            painter.fillRect(QRect(rect->bottomRight() - QPoint(kHandle - 1, kHandle - 1),
                                   QSize(kHandle, kHandle)),
                             QColor(0, 90, 200));
        }
    });
    m_overlay->setGeometry(m_form->rect());
    m_overlay->installEventFilter(this);
    // Raised above the widgets built before it, so clicks land on the overlay and not on the
    // controls.
    m_overlay->raise();
    m_form->show();
    // Keeps the margin free on every side of the form.
    setMinimumSize(m_form->width() + 2 * kFormMargin, m_form->height() + 2 * kFormMargin);
    // A selection survives the rebuild only if a control of that name still exists; clearing it
    // here emits no selectionChanged.
    if (!controlRect(m_selected))
        m_selected.clear();
}

void DialogFormView::build(const std::vector<DialogControl>& controls, QWidget* parent,
                           int parentIndex) {
    for (const DialogControl& control : controls) {
        QWidget* widget = createControlWidget(control.kind, parent);
        applyControl(control, widget);
        // A hidden control stays visible at design time, so that it can be found and changed.
        if (control.kind != DialogControlKind::TabSheet)
            widget->setVisible(true);
        widget->setFocusPolicy(Qt::NoFocus);
        m_shown.push_back({&control, widget, parentIndex});
        // Children are built right after their parent is recorded, so they always follow it in
        // m_shown, which shownAt relies on.
        build(control.children, widget, int(m_shown.size()) - 1);
    }
}

QRect DialogFormView::rectOnForm(const Shown& shown) const {
    // Maps the widget's origin into form coordinates, so nested controls get rectangles in the
    // form's space.
    return QRect(shown.widget->mapTo(m_form, QPoint(0, 0)), shown.widget->size());
}

std::optional<QRect> DialogFormView::controlRect(const QString& name) const {
    if (name.isEmpty())
        return std::nullopt;
    for (const Shown& s : m_shown)
        if (s.control->name.compare(name, Qt::CaseInsensitive) == 0)
            return rectOnForm(s);
    return std::nullopt;
}

// The last widget built under the point: children come after their parents.
int DialogFormView::shownAt(QPoint formPoint) const {
    for (int i = int(m_shown.size()) - 1; i >= 0; --i) {
        const Shown& s = m_shown[std::size_t(i)];
        // isVisibleTo skips widgets inside hidden tab sheets.
        if (s.widget->isVisibleTo(m_form) && rectOnForm(s).contains(formPoint))
            return i;
    }
    return -1;
}

void DialogFormView::setSelected(const QString& name) {
    // The comparison is case-sensitive, unlike controlRect's, and an unchanged name emits nothing.
    if (m_selected == name)
        return;
    m_selected = name;
    if (m_overlay)
        m_overlay->update();
    emit selectionChanged(name);
}

void DialogFormView::press(QPoint formPoint) {
    const int index = shownAt(formPoint);
    if (m_insertKind) {
        // Into the innermost container under the point.
        int container = index;
        while (container >= 0 && !isDialogContainer(m_shown[std::size_t(container)].control->kind))
            container = m_shown[std::size_t(container)].parent;
        QString parentName;
        QPoint inParent = formPoint;
        if (container >= 0) {
            const Shown& c = m_shown[std::size_t(container)];
            parentName = c.control->name;
            inParent = c.widget->mapFrom(m_form, formPoint);
        }
        const DialogControlKind kind = *m_insertKind;
        // Insert mode lasts for one click only.
        m_insertKind.reset();
        emit insertRequested(kind, parentName, QPointF(inParent));
        return;
    }
    const QString name = index >= 0 ? m_shown[std::size_t(index)].control->name : QString();
    setSelected(name);
    // A click on empty space selects the empty name, which clears the selection, and tab sheets
    // can be selected but not dragged.
    if (index < 0 || m_shown[std::size_t(index)].control->kind == DialogControlKind::TabSheet)
        return;
    const DialogControl& c = *m_shown[std::size_t(index)].control;
    m_dragStart = formPoint;
    // The start rectangle comes from the model in parent coordinates, so adding a delta in form
    // pixels gives the same shift.
    m_startRect = QRectF(c.left, c.top, c.width, c.height);
    const QRect onForm = rectOnForm(m_shown[std::size_t(index)]);
    // A press within 12 px (2 * kHandle) in Manhattan length of the bottom-right corner resizes
    // instead of moving.
    m_resizing = (onForm.bottomRight() - formPoint).manhattanLength() <= 2 * kHandle;
    m_dragging = true;
}

void DialogFormView::drag(QPoint formPoint) {
    if (!m_dragging || m_selected.isEmpty())
        return;
    const QPoint delta = formPoint - m_dragStart;
    if (delta.manhattanLength() < kDragThreshold)
        return;
    QRectF rect = m_startRect;
    // The size is floored at 4 px.
    if (m_resizing)
        rect.setSize(QSizeF(std::max(4.0, rect.width() + delta.x()),
                            std::max(4.0, rect.height() + delta.y())));
    else
        rect.translate(delta);
    // Shown on the widget at once; the document changes once, when the mouse is let go.
    for (const Shown& s : m_shown)
        if (s.control->name == m_selected)
            s.widget->setGeometry(rect.toRect());
    m_overlay->update();
}

void DialogFormView::release(QPoint formPoint) {
    if (!m_dragging)
        return;
    // Cleared before the threshold test, so a plain click ends the drag without emitting anything.
    m_dragging = false;
    const QPoint delta = formPoint - m_dragStart;
    if (delta.manhattanLength() < kDragThreshold)
        return;
    QRectF rect = m_startRect;
    if (m_resizing)
        rect.setSize(QSizeF(std::max(4.0, rect.width() + delta.x()),
                            std::max(4.0, rect.height() + delta.y())));
    else
        rect.translate(delta);
    emit rectRequested(m_selected, rect);
}

bool DialogFormView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_overlay)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // Returning true consumes the event, so the form's widgets never see these mouse events.
    case QEvent::MouseButtonPress:
        press(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseMove:
        drag(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        release(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace report::designer
