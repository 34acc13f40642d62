#pragma once

#include "report/model/appearance.h"
#include "report/model/unknown_content.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace report {

// The controls a dialog page may hold. The element name in templates is the kind's name.
enum class DialogControlKind {
    Label,
    Edit,
    Memo,
    Button,
    CheckBox,
    RadioButton,
    ListBox,
    ComboBox,
    Panel,
    GroupBox,
    PageControl,
    TabSheet,
    DateEdit,
    Image,
    Bevel,
    BitBtn,
    SpeedButton,
    MaskEdit,
    CheckListBox,
};

// How a button closes its dialog; mrOk lets the report go on, any other result cancels it.
enum class ModalResult { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No };

const EnumTable& modalResultTable(); // mrNone, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrYes,
                                     // mrNo

// Element names: LabelControl, EditControl, ... (a dialog page's own vocabulary, apart from the
// report objects').
QString dialogControlElementName(DialogControlKind kind);
std::optional<DialogControlKind> dialogControlKindFromElementName(QStringView name);
// Whether a control of this kind holds other controls (panel, group box, page control, tab sheet).
bool isDialogContainer(DialogControlKind kind);

// One control of a dialog page. Geometry is in pixels relative to the parent control or the
// page. The fields serve the kinds that have them; the others leave them at their defaults.
struct DialogControl {
    DialogControlKind kind = DialogControlKind::Label;
    QString name;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    QString caption; // label, button, check box, radio button, panel, group box, tab sheet
    QString text;    // edit, memo (lines joined by line feeds), combo box, masked edit
    Font font;       // the page's default font of new controls
    Color color;     // none: the control's usual colour
    bool enabled = true;
    bool visible = true;
    QStringList items;  // list box, combo box, check list box
    int itemIndex = -1; // list box, combo box; the shown tab of a page control
    bool checked = false;
    QString checkedItems; // check list box: indexes of the ticked items, "0,2"
    QDate date;           // date edit; null: today when shown
    QString editMask;     // masked edit
    ModalResult modalResult = ModalResult::None;
    int tabOrder = -1;  // -1: in stored order
    QByteArray picture; // image: the image file's bytes
    QString onClick;    // script procedure names; empty: none
    QString onChange;
    QString onKeyDown;
    std::vector<DialogControl> children; // containers only
    UnknownContent unknown;

    // Combo and list box: the item the index names, empty when none.
    QString selectedItem() const;
    // A new item index keeps a combo box's text in step, and a new text its index.
    void setItemIndex(int index);
    void setComboText(const QString& value);

    friend bool operator==(const DialogControl&, const DialogControl&) = default;
};

// A window a report shows while it is prepared, at its place among the report pages.
struct DialogPage {
    QString name;
    double left = 0;
    double top = 0;
    double width = 300;
    double height = 200;
    QString caption;
    Font font;
    Color color; // none: the window's usual colour
    bool visible = true;
    QString onActivate;   // run before the window shows
    QString onDeactivate; // run after it closes with OK
    QString onClick;
    QString onKeyDown;
    // How many report pages come before it in the template (its place in page order).
    int reportPagesBefore = 0;
    std::vector<DialogControl> controls;
    UnknownContent unknown;

    friend bool operator==(const DialogPage&, const DialogPage&) = default;
};

// Calls fn(DialogControl&) for every control of a page, the contents of containers included,
// in stored order (a container before its children).
template <class Controls, class Fn> void forEachDialogControl(Controls& controls, Fn&& fn) {
    for (auto& control : controls) {
        fn(control);
        forEachDialogControl(control.children, fn);
    }
}

} // namespace report
