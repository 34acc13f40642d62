#include "report/engine/text_line_placement.h"

namespace report {

std::vector<PlacedTextLine> placeTextLines(const TextStyle& style, const TextBlock& block,
                                           const QRectF& box) {
    const QRectF inner = box.adjusted(style.gapX, style.gapY, -style.gapX, -style.gapY);
    double top = inner.top();
    if (style.vAlign == VAlign::Bottom)
        top = inner.bottom() - block.height;
    else if (style.vAlign == VAlign::Center)
        top = inner.top() + (inner.height() - block.height) / 2;

    std::vector<PlacedTextLine> placed;
    placed.reserve(block.lines.size());
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        if (line.length == 0)
            continue;
        const double baseline = top + double(i) * style.lineHeight + style.ascent;
        double x = inner.left();
        if (style.hAlign == HAlign::Right)
            x = inner.right() - line.width;
        else if (style.hAlign == HAlign::Center)
            x = inner.left() + (inner.width() - line.width) / 2;
        placed.push_back({i, QPointF(x, baseline), inner.width() - line.width});
    }
    return placed;
}

} // namespace report
