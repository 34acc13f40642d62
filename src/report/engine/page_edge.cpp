/*
 * Decides whether an item placed on a page is cut by the paper's edge. itemArea gives an item's
 * box with its reach, textInk narrows an upright text to where its glyphs lie, and edgeCut
 * measures the largest overshoot past any side of the paper and words it as a warning.
 */
#include "report/engine/page_edge.h"

#include "report/engine/text_line_placement.h"
#include "report/engine/text_measurer.h"

#include <QFontMetricsF>

#include <algorithm>

namespace report {

namespace {

// 96 logical pixels per inch over 25.4 mm per inch, about 3.78 px per mm; a 210 mm wide paper is
// about 793.7 px.
constexpr double kPxPerMm = 96.0 / 25.4;
// Float geometry and millimetre papers leave hundredths of a pixel; what is cut by less than
// this is not worth a warning.
constexpr double kEdgeTolerancePx = 0.05;
constexpr double kLogicalDpi = 96;

} // namespace

QRectF itemArea(const DisplayItem& placed, const QMarginsF& reach) {
    // Lines run from (x, y) by (width, height), which may be negative.
    return QRectF(placed.x, placed.y, placed.width, placed.height).normalized().marginsAdded(reach);
}

QRectF textInk(const PreparedReport& report, const DisplayItem& text) {
    const QRectF box(text.x, text.y, text.width, text.height);
    if (text.rotation != 0)
        return box;
    const TextStyle& style = report.textStyle(text.style);
    const TextBlock& block = report.textBlock(text.resource);
    const QFontMetricsF metrics(TextMeasurer::qfont(report.font(style.font), kLogicalDpi));
    QRectF ink;
    for (const PlacedTextLine& placed : placeTextLines(style, block, box)) {
        const TextLine& line = block.lines[placed.index];
        // A block-aligned line is spread over its spare room, so its ink reaches past its natural
        // width.
        const double width = style.hAlign == HAlign::Block ? line.width + placed.spare : line.width;
        QRectF glyphs = metrics.tightBoundingRect(block.line(line).toString());
        glyphs.translate(placed.origin);
        glyphs.setLeft(std::min(glyphs.left(), placed.origin.x() + width));
        ink |= glyphs;
    }
    // When nothing is measured (no lines, or only blanks), the whole box is used.
    return ink.isEmpty() ? box : ink;
}

QString edgeCut(const QRectF& area, const PageFormat& format) {
    const QRectF paper(0, 0, format.widthMm * kPxPerMm, format.heightMm * kPxPerMm);
    // The largest overshoot past any side, negative when the area lies inside: a right edge at 800
    // px on 793.7 px paper gives 6.3 px, reported as 1.7 mm.
    const double outside = std::max({paper.left() - area.left(), area.right() - paper.right(),
                                     paper.top() - area.top(), area.bottom() - paper.bottom()});
    if (outside <= kEdgeTolerancePx)
        return {};
    return QStringLiteral("sayfanın kenarında kesiliyor (%1 mm dışarıda)")
        .arg(outside / kPxPerMm, 0, 'f', 1);
}

} // namespace report
