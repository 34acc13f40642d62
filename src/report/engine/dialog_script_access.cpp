#include "report/engine/dialog_script_access.h"

#include "report/engine/script_properties.h"
#include "report/model/dialog_properties.h"
#include "report/script/date_time.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

bool is(QStringView name, QStringView expected) {
    return name.compare(expected, Qt::CaseInsensitive) == 0;
}

bool hasItems(const DialogControl& control) {
    return control.kind == DialogControlKind::ListBox ||
           control.kind == DialogControlKind::ComboBox ||
           control.kind == DialogControlKind::CheckListBox;
}

// A date edit without a stored date shows today.
QDate shownDate(const DialogControl& control) {
    return control.date.isValid() ? control.date : QDate::currentDate();
}

std::optional<QDate> dateOf(const Value& value) {
    if (value.isNumeric()) {
        const QDateTime dateTime = dateTimeFromDays(std::floor(value.floatValue()));
        if (dateTime.isValid())
            return dateTime.date();
        return std::nullopt;
    }
    if (value.isString()) {
        const QDate date = QDate::fromString(value.stringValue().trimmed(), Qt::ISODate);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

} // namespace

HostResult getDialogControlProperty(const DialogControl& control, QStringView path) {
    if (is(path, u"Date") && control.kind == DialogControlKind::DateEdit)
        return HostResult::ok(
            Value::dateTime(daysFromDateTime(QDateTime(shownDate(control), QTime(), Qt::UTC))));
    if (is(path, u"Text") && control.kind == DialogControlKind::ListBox)
        return HostResult::ok(Value::string(control.selectedItem()));
    if ((is(path, u"Items.Count") && hasItems(control)) ||
        (is(path, u"Lines.Count") && control.kind == DialogControlKind::Memo)) {
        const qsizetype count = control.kind == DialogControlKind::Memo
                                    ? (control.text.isEmpty() ? 0 : control.text.count(u'\n') + 1)
                                    : control.items.size();
        return HostResult::ok(Value::integer(count));
    }
    return getScriptProperty(control, path);
}

HostResult setDialogControlProperty(DialogControl& control, QStringView path, const Value& value) {
    if (is(path, u"Date") && control.kind == DialogControlKind::DateEdit) {
        const auto date = dateOf(value);
        if (!date)
            return HostResult::failed(QStringLiteral("Date: not a date"));
        control.date = *date;
        return HostResult::ok();
    }
    const bool comboOrList =
        control.kind == DialogControlKind::ComboBox || control.kind == DialogControlKind::ListBox;
    if (is(path, u"ItemIndex") && comboOrList) {
        if (!value.isNumeric())
            return HostResult::failed(QStringLiteral("ItemIndex: not a number"));
        const qint64 index = value.kind() == Value::Kind::Integer
                                 ? value.integerValue()
                                 : std::llround(value.floatValue());
        control.setItemIndex(int(std::clamp<qint64>(index, -1, control.items.size())));
        return HostResult::ok();
    }
    if (is(path, u"Text") && comboOrList) {
        const QString text = value.isString() ? value.stringValue() : value.toVariant().toString();
        if (control.kind == DialogControlKind::ComboBox)
            control.setComboText(text);
        else
            control.setItemIndex(int(control.items.indexOf(text)));
        return HostResult::ok();
    }
    return setScriptProperty(control, path, value);
}

HostResult callDialogControlMethod(DialogControl& control, QStringView name,
                                   std::span<const Value> args) {
    const QString argument = args.empty() ? QString() : args[0].toVariant().toString();
    if (control.kind == DialogControlKind::Memo) {
        if (is(name, u"Lines.Clear")) {
            control.text.clear();
            return HostResult::ok();
        }
        if (is(name, u"Lines.Add")) {
            control.text += (control.text.isEmpty() ? QString() : QStringLiteral("\n")) + argument;
            return HostResult::ok();
        }
    }
    if (hasItems(control)) {
        if (is(name, u"Items.Clear")) {
            control.items.clear();
            control.setItemIndex(-1);
            return HostResult::ok();
        }
        if (is(name, u"Items.Add")) {
            control.items.append(argument);
            return HostResult::ok(Value::integer(control.items.size() - 1));
        }
    }
    // Focus has no meaning once the window is built from the values.
    if (is(name, u"SetFocus"))
        return HostResult::ok();
    return HostResult::notFound();
}

} // namespace report
