#pragma once

#include <QString>

#include <array>
#include <optional>

namespace etiket {

// The title text the label mode puts in the header; none for a mode that leaves the
// designed text. Modes are compared exactly and case-sensitively.
std::optional<QString> formTitleForMode(const QString& mode);

// Which of the six action panels show, in column order: print, preview, product label,
// design vertical, design horizontal, design product.
using ActionPanelVisibility = std::array<bool, 6>;
ActionPanelVisibility panelVisibilityForMode(const QString& mode);

// Left edge of the button column inside the content area: centred by the primary display's
// width (not the window's), integer division truncating toward zero.
constexpr int columnLeftForDisplay(int displayWidth, int columnWidth) {
    return (displayWidth - columnWidth) / 2;
}

} // namespace etiket
