#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace etiket {

// A flat button with no border of its own: it shows its parent's colour, an optional image
// left of the caption with a 4-pixel gap, both centred together across the width and each
// centred vertically. A button lower than its image cuts the image's excess rows off.
class ImageCaptionButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int imageSpacing = 4;

    explicit ImageCaptionButton(QWidget* parent = nullptr);

    void setImage(const QPixmap& image);
    const QPixmap& image() const { return image_; }

    // Where the image and the caption go for the current size and font.
    QRect imageRect() const;
    QRect captionRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QSize imageSize() const;
    int contentLeft() const;

    QPixmap image_;
    bool hovered_ = false;
};

} // namespace etiket
