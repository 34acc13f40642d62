#include "report/dialog/dialog_window.h"

#include "report/dialog/control_widgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <algorithm>
#include <climits>

namespace report {

namespace {

constexpr int kMinimumSide = 40; // px; a page stored without a size still shows its caption

bool closesWindow(const DialogControl& control) {
    return control.modalResult != ModalResult::None &&
           (control.kind == DialogControlKind::Button ||
            control.kind == DialogControlKind::BitBtn ||
            control.kind == DialogControlKind::SpeedButton);
}

} // namespace

DialogWindow::DialogWindow(DialogSession& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session) {
    DialogPage& page = session.page();
    setObjectName(page.name);
    setWindowTitle(page.caption);
    setModal(true);
    applyAppearance(page.font, page.color, this);
    setFixedSize(std::max(kMinimumSide, int(page.width)), std::max(kMinimumSide, int(page.height)));
    // Widgets being built announce changes of their own (a page control's first tab): they are
    // not the user's.
    m_refreshing = true;
    build(page.controls, this);
    refresh();
    setTabOrder();
}

void DialogWindow::build(std::vector<DialogControl>& controls, QWidget* parent) {
    for (DialogControl& control : controls) {
        QWidget* widget = createControlWidget(control.kind, parent);
        const Shown shown{&control, widget};
        m_shown.push_back(shown);
        connectEvents(shown);
        build(control.children, widget);
    }
}

void DialogWindow::connectEvents(const Shown& shown) {
    QWidget* w = shown.widget;
    auto change = [this, shown] { changed(shown); };
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        connect(edit, &QLineEdit::textChanged, this, change);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        connect(memo, &QPlainTextEdit::textChanged, this, change);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        connect(combo, &QComboBox::currentTextChanged, this, change);
    else if (auto* list = qobject_cast<QListWidget*>(w)) {
        connect(list, &QListWidget::currentRowChanged, this, change);
        connect(list, &QListWidget::itemChanged, this, change);
        connect(list, &QListWidget::itemClicked, this, [this, shown] { clicked(shown); });
    } else if (auto* date = qobject_cast<QDateEdit*>(w))
        connect(date, &QDateEdit::dateChanged, this, change);
    else if (auto* tabs = qobject_cast<QTabWidget*>(w))
        connect(tabs, &QTabWidget::currentChanged, this, change);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (qobject_cast<QCheckBox*>(w) || shown.control->kind == DialogControlKind::RadioButton)
            connect(button, &QAbstractButton::toggled, this, change);
        connect(button, &QAbstractButton::clicked, this, [this, shown] { clicked(shown); });
    }
    if (!shown.control->onKeyDown.isEmpty())
        w->installEventFilter(this);
}

// Tab order: the controls with a TabOrder in its order, then the rest in stored order.
void DialogWindow::setTabOrder() {
    std::vector<Shown> order = m_shown;
    std::stable_sort(order.begin(), order.end(), [](const Shown& a, const Shown& b) {
        const int ta = a.control->tabOrder < 0 ? INT_MAX : a.control->tabOrder;
        const int tb = b.control->tabOrder < 0 ? INT_MAX : b.control->tabOrder;
        return ta < tb;
    });
    QWidget* previous = nullptr;
    for (const Shown& s : order) {
        if (s.widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, s.widget);
        else
            s.widget->setFocus();
        previous = s.widget;
    }
}

void DialogWindow::changed(const Shown& shown) {
    if (m_refreshing)
        return;
    readControl(*shown.control, shown.widget);
    // A radio button's neighbours were switched off by the same click.
    if (shown.control->kind == DialogControlKind::RadioButton)
        for (const Shown& s : m_shown)
            if (s.control->kind == DialogControlKind::RadioButton)
                readControl(*s.control, s.widget);
    runEvent(shown.control->onChange, shown.control);
}

void DialogWindow::clicked(const Shown& shown) {
    if (m_refreshing)
        return;
    runEvent(shown.control->onClick, shown.control);
    if (closesWindow(*shown.control))
        done(static_cast<int>(shown.control->modalResult));
}

void DialogWindow::runEvent(const QString& procedure, const DialogControl* sender, int key) {
    if (procedure.isEmpty())
        return;
    m_session.runEvent(procedure, sender, key);
    refresh();
}

void DialogWindow::refresh() {
    m_refreshing = true;
    for (const Shown& s : m_shown)
        applyControl(*s.control, s.widget);
    setWindowTitle(m_session.page().caption);
    m_refreshing = false;
}

QWidget* DialogWindow::controlWidget(const QString& name) const {
    for (const Shown& s : m_shown)
        if (s.control->name.compare(name, Qt::CaseInsensitive) == 0)
            return s.widget;
    return nullptr;
}

void DialogWindow::done(int code) {
    // reject() (close box, Escape) gives 0: a cancel.
    m_result = code == QDialog::Rejected ? ModalResult::Cancel : static_cast<ModalResult>(code);
    QDialog::done(code);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    runEvent(m_session.page().onKeyDown, nullptr, event->key());
    QDialog::keyPressEvent(event);
}

void DialogWindow::mousePressEvent(QMouseEvent* event) {
    runEvent(m_session.page().onClick, nullptr);
    QDialog::mousePressEvent(event);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        for (const Shown& s : m_shown)
            if (s.widget == watched) {
                runEvent(s.control->onKeyDown, s.control, static_cast<QKeyEvent*>(event)->key());
                break;
            }
    return QDialog::eventFilter(watched, event);
}

ModalResult showDialogPage(QWidget* parent, DialogSession& session) {
    DialogWindow window(session, parent);
    window.exec();
    return window.result();
}

} // namespace report
