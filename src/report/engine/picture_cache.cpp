/*
 * Decodes embedded picture bytes into an SVG renderer or a raster image, and caches the results so
 * the same bytes are decoded once. PictureCache::get first looks an entry up by the address of the
 * bytes' storage, then by a hash of their content, and decodes only when both miss. An entry is
 * found only if its decode options match too. Each hit or insert stamps the entry with a rising
 * use counter, and keepWithinBudget drops the lowest stamps until the summed memory fits, never
 * dropping the entry just added.
 */
#include "report/engine/picture_cache.h"

#include <QBuffer>
#include <QImageReader>
#include <QSvgRenderer>

namespace report {

namespace {

// The pixels of one decoded picture: 64 M pixels (256 MB as ARGB) hold a full A3 page at
// 600 dpi, far more than a label needs; a larger picture is refused before it takes memory.
constexpr qint64 kMaxPicturePixels = qint64(64) << 20;
// The same limit in megabytes for QImageReader: 64 Mi pixels × 4 bytes = 256 MB.
constexpr int kMaxPictureMegabytes = int((kMaxPicturePixels * 4) >> 20);

bool looksLikeSvg(const QByteArray& data) {
    // Only the first 512 bytes are searched, so a long raster file is not scanned through.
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
    // Alpha is forced to opaque in both the key and the pixel, so the colour's own alpha does not
    // matter; only fully opaque pixels of that colour become 0, fully transparent.
    const QRgb key = color.toRgba() | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000u) == key && qAlpha(line[x]) == 255)
                line[x] = 0;
    }
    return image;
}

// Decodes with the size checked first; `format` empty: the bytes tell. `tooLarge` says the
// picture was refused for its size.
QImage readImage(const QByteArray& data, const QByteArray& format, QString& error, bool& tooLarge) {
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(format.isEmpty());
    reader.setAllocationLimit(kMaxPictureMegabytes);
    // When the header gives no valid size, this check is skipped and only the allocation limit
    // applies.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels) {
        error = QStringLiteral("the picture is too large (%1 x %2 pixels; at most %3 million)")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(kMaxPicturePixels / 1000000);
        tooLarge = true;
        return {};
    }
    QImage image = reader.read();
    error.clear();
    if (image.isNull())
        error = QStringLiteral("the picture cannot be read: %1").arg(reader.errorString());
    return image;
}

} // namespace

Picture decodePicture(const QByteArray& data, PictureKind kind, bool transparent,
                      Color transparentColor) {
    Picture picture;
    if (data.isEmpty())
        return picture;
    // An SVG with no stated kind is tried as SVG first; if the renderer rejects it, the bytes fall
    // through to the raster decoders.
    if (kind == PictureKind::Svg || (kind == PictureKind::None && looksLikeSvg(data))) {
        auto svg = std::make_shared<QSvgRenderer>(data);
        if (svg->isValid()) {
            picture.svg = std::move(svg);
            picture.svgSource = data;
            picture.naturalSize = picture.svg->defaultSize();
            return picture;
        }
        if (kind == PictureKind::Svg) {
            picture.error = QStringLiteral("the SVG picture cannot be read");
            return picture;
        }
    }
    QString why;
    bool tooLarge = false;
    QImage image = readImage(data, formatOf(kind), why, tooLarge);
    // A picture refused for its size is not retried, since it would be refused again.
    if (image.isNull() && kind != PictureKind::None && !tooLarge) {
        // The stored kind may be wrong; the bytes tell.
        image = readImage(data, QByteArray(), why, tooLarge);
    }
    if (image.isNull()) {
        picture.error = why;
        return picture;
    }
    // With a transparent colour the result is plain ARGB32; otherwise only images with an alpha
    // channel are converted, to premultiplied ARGB32.
    if (transparent)
        image = withTransparentColor(std::move(image), transparentColor);
    else if (image.format() != QImage::Format_ARGB32_Premultiplied && image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    picture.naturalSize = QSizeF(image.size());
    picture.image = std::move(image);
    return picture;
}

PicturePtr PictureCache::use(Entry& entry) {
    // m_uses only grows, so a larger lastUse means a more recent use.
    entry.lastUse = ++m_uses;
    return entry.picture;
}

PicturePtr PictureCache::get(const QByteArray& data, PictureKind kind, bool transparent,
                             Color transparentColor) {
    const char* storage = data.constData();
    // QMultiHash keeps equal keys together, so the walk from constFind stops at the first other
    // key. An address match is accepted on equal size and options; the bytes themselves are not
    // compared.
    for (auto it = m_byStorage.constFind(storage); it != m_byStorage.cend() && it.key() == storage;
         ++it) {
        Entry& e = m_entries.at(*it);
        if (e.data.size() == data.size() && e.matches(kind, transparent, transparentColor))
            return use(e);
    }
    // Content hashes can collide, so a hash hit is confirmed by comparing all bytes.
    const size_t content = qHash(data);
    for (auto it = m_byContent.constFind(content); it != m_byContent.cend() && it.key() == content;
         ++it) {
        Entry& e = m_entries.at(*it);
        if (e.data == data && e.matches(kind, transparent, transparentColor)) {
            // Found again under new storage (a new load): the next lookup is by address.
            addAlias(*it, data);
            return use(m_entries.at(*it));
        }
    }
    // A failed decode is cached too, with its error, so the same bytes are not decoded again.
    Picture decoded = decodePicture(data, kind, transparent, transparentColor);
    ++m_decodes;
    if (!decoded.image.isNull())
        decoded.scaled = std::make_shared<ScaledPictureVersions>();
    const quint64 id = m_nextId++;
    Entry& entry = m_entries[id];
    entry = Entry{data,
                  {},
                  kind,
                  transparent,
                  transparentColor,
                  std::make_shared<const Picture>(std::move(decoded))};
    m_byStorage.insert(storage, id);
    m_byContent.insert(content, id);
    PicturePtr picture = use(entry);
    // The new entry is passed as the one to keep, so it stays even if it alone passes the budget.
    keepWithinBudget(id);
    return picture;
}

std::size_t PictureCache::memoryUsage() const {
    std::size_t bytes = 0;
    for (const auto& [id, e] : m_entries) {
        bytes += std::size_t(e.picture->image.sizeInBytes()) + std::size_t(e.data.size());
        if (e.picture->scaled)
            bytes += e.picture->scaled->memoryUsage();
    }
    return bytes;
}

void PictureCache::keepWithinBudget(quint64 keep) {
    // Each pass rescans every entry and adds up all memory again.
    while (m_entries.size() > 1 && memoryUsage() > m_budget) {
        quint64 oldest = keep;
        quint64 oldestUse = ~quint64(0);
        for (const auto& [id, e] : m_entries)
            if (id != keep && e.lastUse < oldestUse) {
                oldest = id;
                oldestUse = e.lastUse;
            }
        if (oldest == keep)
            return;
        forget(oldest);
    }
}

void PictureCache::forget(quint64 id) {
    // Both hashes are scanned whole: they map keys to ids and have no index from an id back to its
    // keys.
    for (auto it = m_byStorage.begin(); it != m_byStorage.end();)
        it = it.value() == id ? m_byStorage.erase(it) : std::next(it);
    for (auto it = m_byContent.begin(); it != m_byContent.end();)
        it = it.value() == id ? m_byContent.erase(it) : std::next(it);
    m_entries.erase(id);
}

void PictureCache::addAlias(quint64 id, const QByteArray& data) {
    Entry& e = m_entries.at(id);
    // At most kAliasesKept (4) extra storages are kept; the oldest one's address is unmapped
    // before its bytes are let go, so that address can no longer lead to this entry.
    if (e.aliases.size() >= kAliasesKept) {
        const char* dropped = e.aliases.front().constData();
        m_byStorage.remove(dropped, id);
        e.aliases.erase(e.aliases.begin());
    }
    e.aliases.push_back(data);
    m_byStorage.insert(data.constData(), id);
}

void PictureCache::clear() {
    m_entries.clear();
    m_byStorage.clear();
    m_byContent.clear();
}

} // namespace report
