#pragma once

#include "report/model/dialog_page.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <optional>
#include <vector>

namespace report::designer {

// The canvas of a dialog page: the page drawn with the same widgets the running report shows,
// a click selects the control under it (or inserts the palette's kind there), a drag moves the
// selected control, a drag at its bottom-right corner resizes it. It only asks; the editor
// changes the document.
class DialogFormView : public QWidget {
    Q_OBJECT
public:
    explicit DialogFormView(QWidget* parent = nullptr);

    // Builds the page anew (null: nothing to show); the selection stays when its name does.
    void showPage(const DialogPage* page);
    const QString& selected() const { return m_selected; }
    void setSelected(const QString& name);
    void setInsertKind(std::optional<DialogControlKind> kind) { m_insertKind = kind; }
    QWidget* form() const { return m_form; }
    // Where a control's widget lies on the form, for tests and painting; null when not shown.
    std::optional<QRect> controlRect(const QString& name) const;

signals:
    void selectionChanged(const QString& name);
    void insertRequested(DialogControlKind kind, const QString& parent, QPointF point);
    // A drag that ended: the control's new rectangle in its parent's coordinates.
    void rectRequested(const QString& name, const QRectF& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Shown {
        const DialogControl* control;
        QWidget* widget;
        int parent; // index in m_shown, -1: the page
    };

    void build(const std::vector<DialogControl>& controls, QWidget* parent, int parentIndex);
    int shownAt(QPoint formPoint) const;
    QRect rectOnForm(const Shown& shown) const;
    void press(QPoint formPoint);
    void drag(QPoint formPoint);
    void release(QPoint formPoint);
    void paintSelection();

    const DialogPage* m_page = nullptr;
    QWidget* m_form = nullptr;
    QWidget* m_overlay = nullptr;
    std::vector<Shown> m_shown;
    QString m_selected;
    std::optional<DialogControlKind> m_insertKind;
    // The drag in progress.
    bool m_dragging = false;
    bool m_resizing = false;
    QPoint m_dragStart;
    QRectF m_startRect;
};

} // namespace report::designer
