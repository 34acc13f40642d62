#include "rasterise.h"

#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

namespace artwork {

namespace {

QImage render(QSvgRenderer& renderer, QSize size, Output output) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(output == Output::Transparent ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    if (output == Output::GrayOnWhite)
        return image.convertToFormat(QImage::Format_Grayscale8);
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

QString rasterise(const QString& svgPath, const QString& outPath, QSize size, Output output) {
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        return QStringLiteral("cannot read SVG %1").arg(svgPath);
    const QImage image = render(renderer, size, output);
    QImageWriter writer(outPath);
    if (output == Output::GrayOnWhite)
        writer.setQuality(95);
    if (!writer.write(image))
        return QStringLiteral("cannot write %1: %2").arg(outPath, writer.errorString());
    return {};
}

} // namespace artwork
