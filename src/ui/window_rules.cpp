#include "ui/window_rules.h"

namespace etiket {

std::optional<QString> formTitleForMode(const QString& mode) {
    if (mode == u"dikeyetiket")
        return QStringLiteral("Kovanta Yazdırma - Dikey etiket");
    if (mode == u"yatayetiket")
        return QStringLiteral("Kovanta Yazdırma - Yatay etiket");
    if (mode == u"urun")
        return QStringLiteral("Kovanta Yazdırma - Ürün etiketi");
    if (mode.isEmpty())
        return QStringLiteral("Kovanta Yazdırma - Etiket Tipi Yok");
    return std::nullopt;
}

ActionPanelVisibility panelVisibilityForMode(const QString& mode) {
    if (mode == u"dikeyetiket" || mode == u"yatayetiket")
        return {true, true, false, false, false, false};
    if (mode == u"urun")
        return {false, false, true, false, false, false};
    return {true, true, true, true, true, true};
}

} // namespace etiket
