#include "ui/image_list.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace etiket {

ImageList::ImageList(int width, int height)
    : size_(width, height) {}

void ImageList::addSvg(const QString& resourcePath) {
    QSvgRenderer renderer(resourcePath);
    if (!renderer.isValid()) {
        images_.emplace_back();
        return;
    }
    QImage image(size_, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size_));
    painter.end();
    images_.push_back(QPixmap::fromImage(image));
}

QPixmap ImageList::image(int index) const {
    if (index < 0 || index >= count())
        return {};
    return images_[static_cast<std::size_t>(index)];
}

} // namespace etiket
