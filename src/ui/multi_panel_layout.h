#pragma once

#include <QRect>

#include <span>
#include <vector>

namespace etiket {

// Geometry of a column of panels stacked top to bottom. Each slot's bottom edge is a
// fraction (its position) of the column's height; fixed-size gaps separate the slots.
// Kept free of widgets so the rules can be checked on their own.
struct MultiPanelGeometry {
    int width = 0;
    int height = 0;
    int splitterSize = 10;
    double minPosition = 0.02;
};

// Rounds to the nearest integer, halves to the even neighbour.
int roundHalfEven(double value);

// The slot rectangles, one per position, in column coordinates.
std::vector<QRect> slotRects(std::span<const double> positions, const MultiPanelGeometry& geometry);

// The gap below slot `gapIndex`: from that slot's bottom edge, splitterSize high.
QRect gapRect(std::span<const double> positions, int gapIndex, const MultiPanelGeometry& geometry);

// The number of gaps that lie inside the column and therefore act as splitters.
int splitterCount(std::span<const double> positions, const MultiPanelGeometry& geometry);

// The new position of the slot above gap `gapIndex` when the gap is dropped with the
// pointer at `pointerY` (column coordinates): the gap is centred on the pointer, then kept
// at least minPosition away from the neighbouring slots' bottom edges (and from 0 and 1).
double draggedPosition(std::span<const double> positions, int gapIndex, int pointerY,
                       const MultiPanelGeometry& geometry);

} // namespace etiket
