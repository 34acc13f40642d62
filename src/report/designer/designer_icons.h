/*
 * Lists every icon the designer's menus and tool bars ask for; callers pass an IconId to
 * designerIcon and get a QIcon back, so no icon is looked up by file or string name.
 */
#pragma once

#include <QIcon>

namespace report::designer {

enum class IconId {
    Select,
    Text,
    Barcode,
    Picture,
    Line,
    Rectangle,
    Ellipse,
    Band,
    Save,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    Delete,
    Preview,
    AlignLefts,
    AlignCentres,
    AlignRights,
    AlignTops,
    AlignMiddles,
    AlignBottoms,
    DistributeHorizontally,
    DistributeVertically,
    BringToFront,
    SendToBack,
    Grid,
    Snap,
    ZoomIn,
    ZoomOut,
    PageSettings,
    DataSets,
    NewLabel,
};

// The designer's toolbar icons, drawn rather than shipped.
QIcon designerIcon(IconId id);

} // namespace report::designer
