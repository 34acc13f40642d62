#include "ui/icon_resources.h"

#include <QtGlobal>

// Resources of a static library are not registered by themselves.
static void registerIcons() {
#ifdef ETIKET_UI_HAS_ICONS
    Q_INIT_RESOURCE(icons);
#endif
}

namespace etiket {

void initialiseIconResources() {
    static const bool registered = [] {
        registerIcons();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace etiket
