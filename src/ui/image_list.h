#pragma once

#include <QPixmap>
#include <QString>

#include <vector>

namespace etiket {

// Images of one size drawn from SVG resources, rendered at exactly that size with a
// transparent background. A missing resource gives an empty image.
class ImageList {
public:
    ImageList(int width, int height);

    void addSvg(const QString& resourcePath);

    int count() const { return static_cast<int>(images_.size()); }
    QPixmap image(int index) const;
    QSize imageSize() const { return size_; }

private:
    QSize size_;
    std::vector<QPixmap> images_;
};

} // namespace etiket
