#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace report::designer {

// Where a new object goes when the palette tool is clicked at `point` (page px) inside
// `container` (its band or the printable area): at its default `size`, shrunk to fit the
// container (keeping the ratio of width to height when `keepAspect`, as pictures do) and moved
// as little as needed to lie inside it.
QRectF clickPlacement(QSizeF size, bool keepAspect, QPointF point, const QRectF& container);

} // namespace report::designer
