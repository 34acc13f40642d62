#pragma once

#include "report/model/band.h"
#include "report/model/page.h"

namespace report::designer {

// Room above each band for its caption in the designer (px). The engine lays bands out by kind,
// so the stored Top only places bands on the design surface.
inline constexpr double kBandCaptionHeight = 20;

// Where a band of `kind` goes in the designer's stacking, top to bottom.
int bandRank(BandKind kind);

// Sorts the bands by rank (keeping the order of equals, child bands after their parent), gives
// them the full printable width and stacks them with a caption's room above each.
void arrangeBands(ReportPage& page);

// A new band's height in px.
double defaultBandHeight(BandKind kind);

// The Turkish caption of a band kind ("Ana veri", "Sayfa başlığı"...).
QString bandKindCaption(BandKind kind);

} // namespace report::designer
