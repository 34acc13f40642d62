#include "report/model/dialog_page.h"

#include "report/model/enums.h"

namespace report {

namespace {

constexpr const char* kControlElementNames[] = {
    "LabelControl",       "EditControl",        "MemoControl",        "ButtonControl",
    "CheckBoxControl",    "RadioButtonControl", "ListBoxControl",     "ComboBoxControl",
    "PanelControl",       "GroupBoxControl",    "PageControl",        "TabSheet",
    "DateEditControl",    "ImageControl",       "BevelControl",       "BitBtnControl",
    "SpeedButtonControl", "MaskEditControl",    "CheckListBoxControl"};

} // namespace

const EnumTable& modalResultTable() {
    static const EnumTable t(QStringLiteral("TModalResult"), {{0, QStringLiteral("mrNone")},
                                                              {1, QStringLiteral("mrOk")},
                                                              {2, QStringLiteral("mrCancel")},
                                                              {3, QStringLiteral("mrAbort")},
                                                              {4, QStringLiteral("mrRetry")},
                                                              {5, QStringLiteral("mrIgnore")},
                                                              {6, QStringLiteral("mrYes")},
                                                              {7, QStringLiteral("mrNo")}});
    return t;
}

QString dialogControlElementName(DialogControlKind kind) {
    return QString::fromLatin1(kControlElementNames[static_cast<int>(kind)]);
}

std::optional<DialogControlKind> dialogControlKindFromElementName(QStringView name) {
    for (int i = 0; i < int(std::size(kControlElementNames)); ++i)
        if (name == QLatin1StringView(kControlElementNames[i]))
            return static_cast<DialogControlKind>(i);
    return std::nullopt;
}

bool isDialogContainer(DialogControlKind kind) {
    return kind == DialogControlKind::Panel || kind == DialogControlKind::GroupBox ||
           kind == DialogControlKind::PageControl || kind == DialogControlKind::TabSheet;
}

QString DialogControl::selectedItem() const {
    return itemIndex >= 0 && itemIndex < items.size() ? items[itemIndex] : QString();
}

void DialogControl::setItemIndex(int index) {
    itemIndex = index >= 0 && index < items.size() ? index : -1;
    if (kind == DialogControlKind::ComboBox)
        text = selectedItem();
}

void DialogControl::setComboText(const QString& value) {
    text = value;
    if (kind == DialogControlKind::ComboBox)
        itemIndex = int(items.indexOf(value));
}

} // namespace report
