#pragma once

#include "report/engine/display_resources.h"

#include <QPointF>
#include <QRectF>

#include <cstddef>
#include <vector>

namespace report {

// One line of a prepared text where it stands in its box.
struct PlacedTextLine {
    std::size_t index = 0; // into the block's lines
    QPointF origin;        // left end of the baseline, px
    double spare = 0;      // what the line leaves of the box's inner width, px
};

// The lines of a text that show (empty ones are left out), placed by the text's alignment and
// gaps. Every device draws them there and the page-edge check measures them there, so the two
// cannot disagree.
std::vector<PlacedTextLine> placeTextLines(const TextStyle& style, const TextBlock& block,
                                           const QRectF& box);

} // namespace report
