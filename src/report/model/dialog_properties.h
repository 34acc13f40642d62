#pragma once

#include "report/model/dialog_page.h"
#include "report/model/properties.h"

namespace report {

// One table for every control kind: a kind ignores what it does not have, and the writer leaves
// out what holds its default. `Items` is the items' text, one per line.
const PropertyTable<DialogControl>& dialogControlProperties();
const PropertyTable<DialogPage>& dialogPageProperties();

template <> inline const PropertyTable<DialogControl>& propertiesOf<DialogControl>() {
    return dialogControlProperties();
}
template <> inline const PropertyTable<DialogPage>& propertiesOf<DialogPage>() {
    return dialogPageProperties();
}

// The properties the designer's panel lists for a kind of control.
std::vector<PropertyInfo> dialogControlPropertyInfos(DialogControlKind kind);
std::vector<PropertyInfo> dialogPagePropertyInfos();

} // namespace report
