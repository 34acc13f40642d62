#include "report/engine/picture_cache.h"

#include <QBuffer>
#include <QImageReader>
#include <QSvgRenderer>

namespace report {

namespace {

bool looksLikeSvg(const QByteArray& data) {
    const QByteArray head = data.left(512);
    return head.contains("<svg") || head.contains("<?xml");
}

QByteArray formatOf(PictureKind kind) {
    switch (kind) {
    case PictureKind::Png:
        return "png";
    case PictureKind::Jpeg:
        return "jpeg";
    case PictureKind::Bmp:
        return "bmp";
    default:
        return {};
    }
}

QImage withTransparentColor(QImage image, Color color) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = color.toRgba() | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000u) == key && qAlpha(line[x]) == 255)
                line[x] = 0;
    }
    return image;
}

} // namespace

Picture decodePicture(const QByteArray& data, PictureKind kind, bool transparent,
                      Color transparentColor) {
    Picture picture;
    if (data.isEmpty())
        return picture;
    if (kind == PictureKind::Svg || (kind == PictureKind::None && looksLikeSvg(data))) {
        auto svg = std::make_shared<QSvgRenderer>(data);
        if (svg->isValid()) {
            picture.svg = std::move(svg);
            picture.naturalSize = picture.svg->defaultSize();
            return picture;
        }
        if (kind == PictureKind::Svg) {
            picture.error = QStringLiteral("the SVG picture cannot be read");
            return picture;
        }
    }
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, formatOf(kind));
    reader.setDecideFormatFromContent(kind == PictureKind::None);
    QImage image = reader.read();
    if (image.isNull() && kind != PictureKind::None) {
        // The stored kind may be wrong; the bytes tell.
        image = QImage::fromData(data);
    }
    if (image.isNull()) {
        picture.error = QStringLiteral("the picture cannot be read: %1").arg(reader.errorString());
        return picture;
    }
    if (transparent)
        image = withTransparentColor(std::move(image), transparentColor);
    else if (image.format() != QImage::Format_ARGB32_Premultiplied && image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    picture.naturalSize = QSizeF(image.size());
    picture.image = std::move(image);
    return picture;
}

PicturePtr PictureCache::get(const QByteArray& data, PictureKind kind, bool transparent,
                             Color transparentColor) {
    const char* storage = data.constData();
    for (auto it = m_byStorage.constFind(storage); it != m_byStorage.cend() && it.key() == storage;
         ++it) {
        const Entry& e = m_entries[*it];
        if (e.data.size() == data.size() && e.matches(kind, transparent, transparentColor))
            return e.picture;
    }
    const size_t content = qHash(data);
    for (auto it = m_byContent.constFind(content); it != m_byContent.cend() && it.key() == content;
         ++it) {
        const Entry& e = m_entries[*it];
        if (e.data == data && e.matches(kind, transparent, transparentColor))
            return e.picture;
    }
    auto picture =
        std::make_shared<const Picture>(decodePicture(data, kind, transparent, transparentColor));
    m_entries.push_back(Entry{data, kind, transparent, transparentColor, picture});
    m_byStorage.insert(storage, m_entries.size() - 1);
    m_byContent.insert(content, m_entries.size() - 1);
    return picture;
}

void PictureCache::clear() {
    m_entries.clear();
    m_byStorage.clear();
    m_byContent.clear();
}

} // namespace report
