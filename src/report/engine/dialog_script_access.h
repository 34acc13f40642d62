#pragma once

#include "report/model/dialog_page.h"
#include "report/script/script_host.h"

#include <span>

namespace report {

// Dialog controls as scripts and text expressions see them: the property table's names, and
// what a control's kind adds: a combo box's Text and ItemIndex kept in step, a list box's Text as
// its selected item, Date as a date value, Items.Count, Items.Add and Items.Clear.
HostResult getDialogControlProperty(const DialogControl& control, QStringView path);
HostResult setDialogControlProperty(DialogControl& control, QStringView path, const Value& value);
HostResult callDialogControlMethod(DialogControl& control, QStringView name,
                                   std::span<const Value> args);

} // namespace report
