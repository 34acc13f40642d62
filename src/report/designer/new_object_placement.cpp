/*
 * Places a clicked-in object at its default size, shrunk to fit the container, then shifted as
 * little as needed to lie inside it.
 */
#include "report/designer/new_object_placement.h"

#include <algorithm>

namespace report::designer {

QRectF clickPlacement(QSizeF size, bool keepAspect, QPointF point, const QRectF& container) {
    const double width = std::abs(size.width());
    const double height = std::abs(size.height());
    double w = width, h = height;
    // One scale serves both sides. A 200×100 picture in a 150×50 container first gets 0.75 from
    // the width, then 0.5 from the height, giving 100×50.
    if (keepAspect) {
        double scale = 1;
        if (width > container.width())
            scale = container.width() / width;
        if (height * scale > container.height())
            scale = container.height() / height;
        w = width * scale;
        h = height * scale;
    } else {
        w = std::min(width, container.width());
        h = std::min(height, container.height());
    }
    // Since w and h never exceed the container, the clamp's upper bound is never below its lower
    // one.
    const double x = std::clamp(point.x(), container.left(), container.right() - w);
    const double y = std::clamp(point.y(), container.top(), container.bottom() - h);
    return QRectF(x, y, w, h);
}

} // namespace report::designer
