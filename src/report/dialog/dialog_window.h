#pragma once

#include "report/engine/dialog_presenter.h"

#include <QDialog>

#include <vector>

namespace report {

// A dialog page as a modal window. The window shows the session's page, writes what the user
// changes back into it, runs the page's and the controls' events and then shows the values
// anew (a script may have changed them). A button with a modal result closes it with that
// result after its OnClick; the close box and Escape close it with mrCancel.
class DialogWindow : public QDialog {
    Q_OBJECT
public:
    DialogWindow(DialogSession& session, QWidget* parent = nullptr);

    // The result the window was closed with.
    ModalResult result() const { return m_result; }
    // The widget that shows the control of that name (tests drive it), or null.
    QWidget* controlWidget(const QString& name) const;

protected:
    void done(int code) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Shown {
        DialogControl* control;
        QWidget* widget;
    };

    void build(std::vector<DialogControl>& controls, QWidget* parent);
    void connectEvents(const Shown& shown);
    void setTabOrder();
    void changed(const Shown& shown);
    void clicked(const Shown& shown);
    void runEvent(const QString& procedure, const DialogControl* sender, int key = 0);
    void refresh();

    DialogSession& m_session;
    std::vector<Shown> m_shown;
    ModalResult m_result = ModalResult::Cancel;
    bool m_refreshing = false;
};

// Shows the session's page in a DialogWindow over `parent` and returns how it was closed.
ModalResult showDialogPage(QWidget* parent, DialogSession& session);

} // namespace report
