#include "ui/multi_panel_layout.h"

#include <algorithm>
#include <cmath>

namespace etiket {

int roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5)
        return static_cast<int>(floor) + 1;
    if (fraction < 0.5)
        return static_cast<int>(floor);
    const int lower = static_cast<int>(floor);
    return lower % 2 == 0 ? lower : lower + 1;
}

static int bottomEdge(double position, int height) {
    return roundHalfEven(height * position);
}

std::vector<QRect> slotRects(std::span<const double> positions,
                             const MultiPanelGeometry& geometry) {
    std::vector<QRect> rects;
    rects.reserve(positions.size());
    int top = 0;
    for (const double position : positions) {
        const int bottom = bottomEdge(position, geometry.height);
        rects.emplace_back(0, top, geometry.width, bottom - top);
        top = bottom + geometry.splitterSize;
    }
    return rects;
}

QRect gapRect(std::span<const double> positions, int gapIndex, const MultiPanelGeometry& geometry) {
    const int top = bottomEdge(positions[static_cast<std::size_t>(gapIndex)], geometry.height);
    return {0, top, geometry.width, geometry.splitterSize};
}

int splitterCount(std::span<const double> positions, const MultiPanelGeometry& geometry) {
    int count = 0;
    for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
        if (bottomEdge(positions[i], geometry.height) < geometry.height)
            ++count;
    }
    return count;
}

double draggedPosition(std::span<const double> positions, int gapIndex, int pointerY,
                       const MultiPanelGeometry& geometry) {
    const auto index = static_cast<std::size_t>(gapIndex);
    const double wanted =
        (pointerY - geometry.splitterSize / 2.0) / static_cast<double>(geometry.height);
    const double previous = index == 0 ? 0.0 : positions[index - 1];
    const double next = index + 1 < positions.size() ? positions[index + 1] : 1.0;
    const double lowest = previous + geometry.minPosition;
    const double highest = next - geometry.minPosition;
    // Neighbours closer than twice the minimum leave no room; the upper limit wins then,
    // so the slot below never shrinks under its minimum.
    return std::min(std::max(wanted, lowest), highest);
}

} // namespace etiket
