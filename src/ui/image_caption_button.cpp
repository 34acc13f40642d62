#include "ui/image_caption_button.h"

#include <QPainter>

namespace etiket {

ImageCaptionButton::ImageCaptionButton(QWidget* parent)
    : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // The button fills its panel whatever its content needs.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void ImageCaptionButton::setImage(const QPixmap& image) {
    image_ = image;
    update();
}

QSize ImageCaptionButton::imageSize() const {
    return image_.isNull() ? QSize() : image_.deviceIndependentSize().toSize();
}

int ImageCaptionButton::contentLeft() const {
    const QSize glyph = imageSize();
    const int captionWidth = fontMetrics().horizontalAdvance(text());
    const int total = glyph.isEmpty() ? captionWidth : glyph.width() + imageSpacing + captionWidth;
    return (width() - total) / 2;
}

// Vertical centring rounds like the classic button layout: (h - imageHeight + 1) / 2,
// truncated, so a 57-pixel button loses the top 3 and the bottom 4 rows of a 64-pixel image.
QRect ImageCaptionButton::imageRect() const {
    const QSize glyph = imageSize();
    if (glyph.isEmpty())
        return {};
    return {QPoint(contentLeft(), (height() - glyph.height() + 1) / 2), glyph};
}

QRect ImageCaptionButton::captionRect() const {
    const QFontMetrics metrics = fontMetrics();
    const QSize glyph = imageSize();
    const int left = glyph.isEmpty() ? contentLeft() : contentLeft() + glyph.width() + imageSpacing;
    const QSize caption(metrics.horizontalAdvance(text()), metrics.height());
    return {QPoint(left, (height() - caption.height() + 1) / 2), caption};
}

QSize ImageCaptionButton::sizeHint() const {
    const QRect caption = captionRect();
    const QSize glyph = imageSize();
    return {glyph.width() + imageSpacing + caption.width(),
            std::max(glyph.height(), caption.height())};
}

void ImageCaptionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The hover and pressed looks are ours to choose: a faint light wash while the pointer
    // is over the button, a faint shade while it is held down.
    if (isDown())
        painter.fillRect(rect(), QColor(0, 0, 0, 28));
    else if (hovered_ && isEnabled())
        painter.fillRect(rect(), QColor(255, 255, 255, 36));

    const QPoint pressOffset = isDown() ? QPoint(1, 1) : QPoint();
    if (!image_.isNull())
        painter.drawPixmap(imageRect().topLeft() + pressOffset, image_);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(captionRect().translated(pressOffset), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
}

void ImageCaptionButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ImageCaptionButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace etiket
