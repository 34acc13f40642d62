#include "ui/rectangle_shape.h"

#include <QPainter>

namespace etiket {

RectangleShape::RectangleShape(QColor outline, QColor fill, QWidget* parent)
    : QWidget(parent)
    , outline_(outline)
    , fill_(fill) {}

void RectangleShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), outline_);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    if (inside.isValid())
        painter.fillRect(inside, fill_);
}

} // namespace etiket
