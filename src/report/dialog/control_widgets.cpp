#include "report/dialog/control_widgets.h"

#include "report/dialog/edit_mask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace report {

namespace {

using K = DialogControlKind;

QListWidget* makeList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// The tick of each item of a check list box, as the indexes "0,2".
QString checkedIndexes(const QListWidget& list) {
    QStringList indexes;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked)
            indexes << QString::number(i);
    return indexes.join(u',');
}

bool isTicked(const QString& checkedItems, int index) {
    for (const QString& part : checkedItems.split(u',', Qt::SkipEmptyParts))
        if (part.trimmed().toInt() == index)
            return true;
    return false;
}

void fillList(const DialogControl& control, QListWidget* list) {
    list->clear();
    for (int i = 0; i < control.items.size(); ++i) {
        auto* item = new QListWidgetItem(control.items[i], list);
        if (control.kind == K::CheckListBox) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(isTicked(control.checkedItems, i) ? Qt::Checked : Qt::Unchecked);
        }
    }
    list->setCurrentRow(control.itemIndex);
}

void applyImage(const DialogControl& control, QLabel* label) {
    QPixmap pixmap;
    pixmap.loadFromData(control.picture);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(pixmap.isNull() ? QPixmap()
                                     : pixmap.scaled(label->size(), Qt::KeepAspectRatio,
                                                     Qt::SmoothTransformation));
}

} // namespace

QWidget* createControlWidget(DialogControlKind kind, QWidget* parent) {
    switch (kind) {
    case K::Label:
        return new QLabel(parent);
    case K::Edit:
    case K::MaskEdit:
        return new QLineEdit(parent);
    case K::Memo:
        return new QPlainTextEdit(parent);
    case K::Button:
    case K::BitBtn:
        return new QPushButton(parent);
    case K::SpeedButton: {
        auto* button = new QToolButton(parent);
        button->setAutoRaise(true);
        return button;
    }
    case K::CheckBox:
        return new QCheckBox(parent);
    case K::RadioButton:
        return new QRadioButton(parent);
    case K::ListBox:
    case K::CheckListBox:
        return makeList(parent);
    case K::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    }
    case K::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setAutoFillBackground(true);
        return panel;
    }
    case K::GroupBox:
        return new QGroupBox(parent);
    case K::PageControl:
        return new QTabWidget(parent);
    case K::TabSheet: {
        auto* page = new QWidget;
        if (auto* tabs = qobject_cast<QTabWidget*>(parent))
            tabs->addTab(page, QString());
        else
            page->setParent(parent);
        return page;
    }
    case K::DateEdit: {
        auto* edit = new QDateEdit(parent);
        edit->setCalendarPopup(true);
        return edit;
    }
    case K::Image:
        return new QLabel(parent);
    case K::Bevel: {
        auto* bevel = new QFrame(parent);
        bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
        return bevel;
    }
    }
    return new QWidget(parent);
}

void applyAppearance(const Font& font, Color color, QWidget* widget) {
    QFont qfont = widget->font();
    qfont.setFamily(font.name);
    qfont.setPixelSize(std::max(1, font.height));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    widget->setFont(qfont);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(font.color.toRgba()));
    palette.setColor(QPalette::ButtonText, QColor::fromRgba(font.color.toRgba()));
    palette.setColor(QPalette::Text, QColor::fromRgba(font.color.toRgba()));
    if (!color.isNone()) {
        palette.setColor(QPalette::Window, QColor::fromRgba(color.toRgba()));
        palette.setColor(QPalette::Base, QColor::fromRgba(color.toRgba()));
        palette.setColor(QPalette::Button, QColor::fromRgba(color.toRgba()));
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void applyControl(const DialogControl& control, QWidget* widget) {
    const QSignalBlocker blocker(widget);
    if (control.kind != K::TabSheet)
        widget->setGeometry(int(control.left), int(control.top), int(control.width),
                            int(control.height));
    applyAppearance(control.font, control.color, widget);
    widget->setEnabled(control.enabled);
    widget->setObjectName(control.name);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (control.kind == K::Image)
            applyImage(control, label);
        else
            label->setText(control.caption);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setInputMask(control.kind == K::MaskEdit ? qtInputMask(control.editMask) : QString());
        if (edit->text() != control.text)
            edit->setText(control.text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        if (memo->toPlainText() != control.text)
            memo->setPlainText(control.text);
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        check->setText(control.caption);
        check->setChecked(control.checked);
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        radio->setText(control.caption);
        radio->setChecked(control.checked);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(control.caption);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        fillList(control, list);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->clear();
        combo->addItems(control.items);
        combo->setCurrentIndex(control.itemIndex);
        combo->setEditText(control.text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(control.caption);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        if (control.itemIndex >= 0 && control.itemIndex < tabs->count())
            tabs->setCurrentIndex(control.itemIndex);
    } else if (auto* date = qobject_cast<QDateEdit*>(widget)) {
        date->setDate(control.date.isValid() ? control.date : QDate::currentDate());
    }
    if (control.kind == K::TabSheet) {
        if (auto* tabs = qobject_cast<QTabWidget*>(
                widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr)) {
            const int index = tabs->indexOf(widget);
            tabs->setTabText(index, control.caption);
            if (tabs->isTabVisible(index) != control.visible)
                tabs->setTabVisible(index, control.visible);
        }
        return;
    }
    widget->setVisible(control.visible);
}

void readControl(DialogControl& control, const QWidget* widget) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        control.text = edit->text();
    } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) {
        control.text = memo->toPlainText();
    } else if (const auto* check = qobject_cast<const QCheckBox*>(widget)) {
        control.checked = check->isChecked();
    } else if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
        control.checked = radio->isChecked();
    } else if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
        control.itemIndex = list->currentRow();
        if (control.kind == K::CheckListBox)
            control.checkedItems = checkedIndexes(*list);
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        control.text = combo->currentText();
        control.itemIndex = int(control.items.indexOf(control.text));
    } else if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
        control.itemIndex = tabs->currentIndex();
    } else if (const auto* date = qobject_cast<const QDateEdit*>(widget)) {
        control.date = date->date();
    }
}

} // namespace report
