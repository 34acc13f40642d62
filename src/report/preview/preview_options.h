#pragma once

#include <QFlags>

namespace report {

// The preview's toolbar groups. The toolbar never offers an outline button, a tools menu or a
// way into the designer; the outline and thumbnail panels show when the template asks for them.
enum class PreviewButton : unsigned {
    Print = 1u << 0,
    Load = 1u << 1,
    Save = 1u << 2,
    Export = 1u << 3,
    Zoom = 1u << 4,
    Find = 1u << 5,
    PageSetup = 1u << 6,
    Navigator = 1u << 7,
    ExportQuick = 1u << 8,
    Copy = 1u << 9,
    Selection = 1u << 10,
};
Q_DECLARE_FLAGS(PreviewButtons, PreviewButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(PreviewButtons)

inline constexpr PreviewButtons kAllPreviewButtons =
    PreviewButtons(PreviewButton::Print) | PreviewButton::Load | PreviewButton::Save |
    PreviewButton::Export | PreviewButton::Zoom | PreviewButton::Find | PreviewButton::PageSetup |
    PreviewButton::Navigator | PreviewButton::ExportQuick | PreviewButton::Copy |
    PreviewButton::Selection;

enum class ZoomMode { Percent, PageWidth, WholePage };

struct PreviewOptions {
    PreviewButtons buttons = kAllPreviewButtons;
    bool showCaptions = true;
    // 1.0 is the paper's true size on the screen.
    double zoom = 1.0;
    ZoomMode zoomMode = ZoomMode::Percent;
    // Opens at the zoom the user left the preview with instead of the one above.
    bool rememberZoom = false;
    bool modal = true;
    bool maximized = true;
    // The template's panels beside the pages (its PreviewOptions.OutlineVisible and
    // ThumbnailVisible), and the outline's width in px.
    bool outlineVisible = false;
    bool thumbnailVisible = false;
    int outlineWidth = 120;
};

} // namespace report
