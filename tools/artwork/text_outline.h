#pragma once

#include <QRectF>
#include <QString>

namespace artwork {

struct TextOutline {
    QString pathData; // empty when the font cannot be read
    QRectF bounds;    // ink extent, for laying the text out by hand
    double advance = 0;
};

// Outlines `text` in the font file at `pixelSize` as SVG path data, baseline at y = 0 and
// pen starting at x = 0, so the artwork needs no font at run time.
TextOutline textOutline(const QString& fontFile, double pixelSize, const QString& text);

} // namespace artwork
