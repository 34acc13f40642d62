#include "report/preview/prepared_report_file.h"

#include "report/engine/prepared_report_builder.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace report {
namespace {

// File layout, all numbers big-endian:
//   magic "HZRRAPOR", u16 version
//   tables: page formats, fonts, text styles, text blocks, box styles, shape styles, pictures,
//           barcode symbols, barcodes (each a u32 count, then the entries)
//   pages: u32 count, each a format index, a u32 item count and the items
// Floating-point numbers are stored as their IEEE bits, so they come back exactly.
constexpr char kMagic[] = "HZRRAPOR";
constexpr qsizetype kMagicSize = 8;
constexpr quint16 kVersion = 2;
// Version 2 added each barcode's AutoSize and object name (after its options); version 1
// files still open, their barcodes fitted to their boxes.
constexpr quint16 kAutoSizeVersion = 2;
constexpr quint16 kOldestVersion = 1;

enum class PictureRecord : quint8 { Empty = 0, Raster = 1, Vector = 2 };

constexpr int kMaxImageSide = 32768;
// A picture's pixels in one image: 64 M pixels (256 MB as ARGB) holds a full A3 page at
// 600 dpi, far more than any label needs, and keeps a damaged file from asking for gigabytes.
constexpr qint64 kMaxImagePixels = qint64(64) << 20;
// The same bounds the template format gives its paper and objects, with room for where the
// engine puts things: a page is 1 mm to 100 m, coordinates stay within 10 million px.
constexpr double kMinPageMm = 1;
constexpr double kMaxPageMm = 1e5;
constexpr double kMaxCoordinate = 1e7;
// Pens and fonts as large as a template may make them (Frame.Width, Font.Height are at most
// 1000 px), with room for autosized fonts.
constexpr double kMaxPenWidth = 1000;
constexpr double kMaxFontPixels = 10000;
// A barcode's zoom (and its texts' relative size) far beyond any label.
constexpr double kMaxBarcodeZoom = 1000;

class Writer {
public:
    explicit Writer(QIODevice& device)
        : m_stream(&device) {
        m_stream.setByteOrder(QDataStream::BigEndian);
    }

    void u8(quint8 v) { m_stream << v; }
    void u16(quint16 v) { m_stream << v; }
    void u32(quint32 v) { m_stream << v; }
    void i32(qint32 v) { m_stream << v; }
    void i16(qint16 v) { m_stream << v; }
    void boolean(bool v) { u8(v ? 1 : 0); }
    void f32(float v) { u32(std::bit_cast<quint32>(v)); }
    void f64(double v) { m_stream << std::bit_cast<quint64>(v); }
    void bytes(const QByteArray& data) {
        u32(quint32(data.size()));
        m_stream.writeRawData(data.constData(), int(data.size()));
    }
    void text(const QString& s) { bytes(s.toUtf8()); }
    void count(std::size_t n) { u32(quint32(n)); }
    bool ok() const { return m_stream.status() == QDataStream::Ok; }

private:
    QDataStream m_stream;
};

// Reads with every count and index checked, so a damaged file ends in an error, never in a
// wild allocation or a reference outside a table.
class Reader {
public:
    explicit Reader(QIODevice& device)
        : m_device(device)
        , m_stream(&device) {
        m_stream.setByteOrder(QDataStream::BigEndian);
    }

    bool ok() const { return !m_failed && m_stream.status() == QDataStream::Ok; }
    void fail() { m_failed = true; }

    quint8 u8() { return read<quint8>(); }
    quint16 u16() { return read<quint16>(); }
    quint32 u32() { return read<quint32>(); }
    qint32 i32() { return read<qint32>(); }
    qint16 i16() { return read<qint16>(); }
    bool boolean() {
        const quint8 v = u8();
        if (v > 1) {
            fail();
        }
        return v == 1;
    }
    float f32() {
        const float v = std::bit_cast<float>(u32());
        if (!std::isfinite(v)) {
            fail();
        }
        return v;
    }
    double f64() {
        const double v = std::bit_cast<double>(read<quint64>());
        if (!std::isfinite(v)) {
            fail();
        }
        return v;
    }
    // A number that must lie in [minimum, maximum]; anything else makes the file damaged.
    double f64In(double minimum, double maximum) { return within(f64(), minimum, maximum); }
    float f32In(double minimum, double maximum) { return float(within(f32(), minimum, maximum)); }
    float coordinate() { return f32In(-kMaxCoordinate, kMaxCoordinate); }
    QByteArray bytes() {
        const quint32 size = u32();
        if (!ok() || !fits(size, 1)) {
            fail();
            return {};
        }
        QByteArray data(qsizetype(size), Qt::Uninitialized);
        if (m_stream.readRawData(data.data(), int(size)) != int(size)) {
            fail();
            return {};
        }
        return data;
    }
    QString text() { return QString::fromUtf8(bytes()); }
    // A count of entries that each take at least `minBytes` in the file.
    quint32 count(qint64 minBytes) {
        const quint32 n = u32();
        if (!ok() || !fits(n, minBytes)) {
            fail();
            return 0;
        }
        return n;
    }
    quint32 index(std::size_t tableSize) {
        const quint32 i = u32();
        if (i >= tableSize) {
            fail();
            return 0;
        }
        return i;
    }
    template <class Enum> Enum enumValue(Enum last) {
        const quint8 v = u8();
        if (v > quint8(last)) {
            fail();
            return Enum{};
        }
        return Enum(v);
    }
    QByteArray raw(qsizetype size) {
        if (!ok() || !fits(quint64(size), 1)) {
            fail();
            return {};
        }
        QByteArray data(size, Qt::Uninitialized);
        if (m_stream.readRawData(data.data(), int(size)) != int(size)) {
            fail();
        }
        return data;
    }
    bool atEnd() const { return m_device.atEnd(); }

private:
    double within(double v, double minimum, double maximum) {
        if (!(v >= minimum && v <= maximum)) {
            fail();
            return minimum;
        }
        return v;
    }
    template <class T> T read() {
        T v{};
        if (ok()) {
            m_stream >> v;
        }
        return v;
    }
    bool fits(quint64 n, qint64 minBytes) const {
        // Only files know how much is left; a stream gets the benefit of the doubt up to 1 GB.
        const qint64 left = m_device.isSequential() ? (qint64(1) << 30) : m_device.bytesAvailable();
        return minBytes <= 0 || n <= quint64(left / minBytes);
    }

    QIODevice& m_device;
    QDataStream m_stream;
    bool m_failed = false;
};

// ---- writing ----

void writeFormat(Writer& w, const PageFormat& f) {
    w.f64(f.widthMm);
    w.f64(f.heightMm);
    w.i32(f.paperSize);
    w.u8(quint8(f.orientation));
}

void writeFont(Writer& w, const FontSpec& f) {
    w.text(f.family);
    w.f32(f.pixelHeight);
    w.boolean(f.bold);
    w.boolean(f.italic);
    w.boolean(f.underline);
    w.boolean(f.strikeOut);
}

void writeTextStyle(Writer& w, const TextStyle& s) {
    w.u32(s.font);
    w.u32(s.color);
    w.u8(quint8(s.hAlign));
    w.u8(quint8(s.vAlign));
    w.boolean(s.clipped);
    w.f32(s.gapX);
    w.f32(s.gapY);
    w.f32(s.lineHeight);
    w.f32(s.ascent);
}

void writeTextBlock(Writer& w, const TextBlock& b) {
    w.text(b.text);
    w.count(b.lines.size());
    for (const TextLine& line : b.lines) {
        w.u32(line.start);
        w.u32(line.length);
        w.f32(line.width);
    }
    w.f32(b.width);
    w.f32(b.height);
}

void writeBoxStyle(Writer& w, const BoxStyle& s) {
    w.boolean(s.frame.left);
    w.boolean(s.frame.right);
    w.boolean(s.frame.top);
    w.boolean(s.frame.bottom);
    w.u32(s.frame.color.value());
    w.f64(s.frame.width);
    w.u8(quint8(s.frame.style));
    w.u32(s.fill.backColor.value());
}

void writeShapeStyle(Writer& w, const ShapeStyle& s) {
    w.u8(quint8(s.kind));
    w.u32(s.penColor);
    w.f32(s.penWidth);
    w.u8(quint8(s.penStyle));
    w.u32(s.brushColor);
    w.f32(s.curve);
}

// An SVG picture is kept as vectors: the renderer's drawing replayed into a new SVG document.
QByteArray svgOf(QSvgRenderer& renderer, QSizeF naturalSize) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setViewBox(renderer.viewBoxF());
    generator.setSize(naturalSize.toSize());
    QPainter painter(&generator);
    renderer.render(&painter, renderer.viewBoxF());
    painter.end();
    return buffer.data();
}

void writePicture(Writer& w, const Picture& p) {
    w.text(p.error);
    w.f64(p.naturalSize.width());
    w.f64(p.naturalSize.height());
    if (p.svg) {
        w.u8(quint8(PictureRecord::Vector));
        // The document as it came keeps its size: replaying it into a new one would add a
        // little on every save.
        w.bytes(p.svgSource.isEmpty() ? svgOf(*p.svg, p.naturalSize) : p.svgSource);
    } else if (!p.image.isNull()) {
        const QImage& image = p.image;
        w.u8(quint8(PictureRecord::Raster));
        w.u32(quint32(image.format()));
        w.i32(image.width());
        w.i32(image.height());
        w.i32(image.dotsPerMeterX());
        w.i32(image.dotsPerMeterY());
        w.f64(image.devicePixelRatio());
        const QList<QRgb> colors = image.colorTable();
        w.count(colors.size());
        for (QRgb color : colors) {
            w.u32(color);
        }
        QByteArray pixels;
        pixels.reserve(image.sizeInBytes());
        for (int y = 0; y < image.height(); ++y) {
            pixels.append(reinterpret_cast<const char*>(image.constScanLine(y)),
                          image.bytesPerLine());
        }
        w.bytes(qCompress(pixels));
    } else {
        w.u8(quint8(PictureRecord::Empty));
    }
}

void writeSymbol(Writer& w, const BarcodeSymbol& s) {
    w.u32(quint32(barcodeKindOrdinal(s.kind)));
    w.u8(quint8(s.layout));
    w.text(s.error);
    w.count(s.warnings.size());
    for (const QString& warning : s.warnings) {
        w.text(warning);
    }
    w.text(s.humanReadable);
    w.f64(s.width);
    w.f64(s.height);
    w.count(s.rects.size());
    for (const BarcodeRect& r : s.rects) {
        w.f64(r.x);
        w.f64(r.y);
        w.f64(r.width);
        w.f64(r.height);
    }
    w.count(s.hexagons.size());
    for (const BarcodeHexagon& h : s.hexagons) {
        w.f64(h.x);
        w.f64(h.y);
        w.f64(h.diameter);
    }
    w.count(s.circles.size());
    for (const BarcodeCircle& c : s.circles) {
        w.f64(c.x);
        w.f64(c.y);
        w.f64(c.diameter);
        w.f64(c.lineWidth);
    }
    w.count(s.texts.size());
    for (const BarcodeText& t : s.texts) {
        w.f64(t.x);
        w.u8(quint8(t.align));
        w.f64(t.relativeSize);
        w.text(t.text);
    }
}

void writeBarcodeOptions(Writer& w, const BarcodePaintOptions& o) {
    w.f64(o.zoom);
    w.i32(o.rotation);
    w.boolean(o.showText);
    w.u32(o.barColor.rgba());
    w.u32(o.textColor.rgba());
    w.text(o.font.toString());
    w.f64(o.fontPixelHeight);
    w.boolean(o.snapToDevicePixels);
}

void writeItem(Writer& w, const DisplayItem& item) {
    w.f32(item.x);
    w.f32(item.y);
    w.f32(item.width);
    w.f32(item.height);
    w.u32(item.resource);
    w.u32(item.style);
    w.u8(quint8(item.kind));
    w.u8(item.flags);
    w.i16(item.rotation);
}

// Formats are not exposed as a table: gather them from the pages, each once.
std::vector<PageFormat> distinctFormats(const PreparedReport& report,
                                        std::vector<quint32>& ofPage) {
    std::vector<PageFormat> formats;
    ofPage.resize(report.pageCount());
    for (int page = 0; page < report.pageCount(); ++page) {
        const PageFormat& format = report.formatOf(page);
        auto it = std::find(formats.begin(), formats.end(), format);
        if (it == formats.end()) {
            formats.push_back(format);
            it = formats.end() - 1;
        }
        ofPage[page] = quint32(it - formats.begin());
    }
    return formats;
}

// Text styles, box and shape styles and barcodes are not counted by the report: the largest
// index the items use tells how many there are.
struct TableSizes {
    std::size_t textStyles = 0;
    std::size_t textBlocks = 0;
    std::size_t boxStyles = 0;
    std::size_t shapeStyles = 0;
    std::size_t barcodes = 0;
};

TableSizes usedTableSizes(const PreparedReport& report) {
    TableSizes sizes;
    auto grow = [](std::size_t& size, quint32 index) {
        size = std::max(size, std::size_t(index) + 1);
    };
    for (std::size_t i = 0; i < report.itemCount(); ++i) {
        const DisplayItem& item = report.item(i);
        switch (item.kind) {
        case ItemKind::Fill:
        case ItemKind::Frame:
            grow(sizes.boxStyles, item.resource);
            break;
        case ItemKind::Text:
            grow(sizes.textBlocks, item.resource);
            grow(sizes.textStyles, item.style);
            break;
        case ItemKind::Picture:
            break;
        case ItemKind::Barcode:
            grow(sizes.barcodes, item.resource);
            break;
        case ItemKind::Line:
        case ItemKind::Shape:
            grow(sizes.shapeStyles, item.resource);
            break;
        }
    }
    return sizes;
}

void writeReport(Writer& w, const PreparedReport& report) {
    std::vector<quint32> formatOfPage;
    const std::vector<PageFormat> formats = distinctFormats(report, formatOfPage);
    const TableSizes sizes = usedTableSizes(report);

    w.count(formats.size());
    for (const PageFormat& format : formats) {
        writeFormat(w, format);
    }
    w.count(report.fontCount());
    for (std::size_t i = 0; i < report.fontCount(); ++i) {
        writeFont(w, report.font(quint32(i)));
    }
    w.count(sizes.textStyles);
    for (std::size_t i = 0; i < sizes.textStyles; ++i) {
        writeTextStyle(w, report.textStyle(quint32(i)));
    }
    w.count(sizes.textBlocks);
    for (std::size_t i = 0; i < sizes.textBlocks; ++i) {
        writeTextBlock(w, report.textBlock(quint32(i)));
    }
    w.count(sizes.boxStyles);
    for (std::size_t i = 0; i < sizes.boxStyles; ++i) {
        writeBoxStyle(w, report.boxStyle(quint32(i)));
    }
    w.count(sizes.shapeStyles);
    for (std::size_t i = 0; i < sizes.shapeStyles; ++i) {
        writeShapeStyle(w, report.shapeStyle(quint32(i)));
    }
    w.count(report.pictureCount());
    for (std::size_t i = 0; i < report.pictureCount(); ++i) {
        writePicture(w, report.picture(quint32(i)));
    }
    // Barcodes of one symbol (copies of a label at different sizes) share its geometry.
    std::vector<const BarcodeSymbol*> symbols;
    QHash<const BarcodeSymbol*, quint32> symbolIndex;
    for (std::size_t i = 0; i < sizes.barcodes; ++i) {
        const BarcodeSymbol* symbol = report.barcode(quint32(i)).symbol.get();
        if (symbol && !symbolIndex.contains(symbol)) {
            symbolIndex.insert(symbol, quint32(symbols.size()));
            symbols.push_back(symbol);
        }
    }
    w.count(symbols.size());
    for (const BarcodeSymbol* symbol : symbols) {
        writeSymbol(w, *symbol);
    }
    w.count(sizes.barcodes);
    for (std::size_t i = 0; i < sizes.barcodes; ++i) {
        const BarcodeResource& barcode = report.barcode(quint32(i));
        w.boolean(bool(barcode.symbol));
        if (barcode.symbol) {
            w.u32(symbolIndex.value(barcode.symbol.get()));
        }
        writeBarcodeOptions(w, barcode.options);
        w.boolean(barcode.options.autoSize);
        w.text(barcode.objectName);
    }

    w.count(std::size_t(report.pageCount()));
    for (int page = 0; page < report.pageCount(); ++page) {
        const PreparedPage& prepared = report.page(page);
        w.u32(formatOfPage[page]);
        w.u32(prepared.itemCount);
        for (quint32 i = 0; i < prepared.itemCount; ++i) {
            writeItem(w, report.item(prepared.firstItem + i));
        }
    }
}

// ---- reading ----

PageFormat readFormat(Reader& r) {
    PageFormat f;
    f.widthMm = r.f64In(kMinPageMm, kMaxPageMm);
    f.heightMm = r.f64In(kMinPageMm, kMaxPageMm);
    f.paperSize = r.i32();
    f.orientation = r.enumValue(Orientation::Landscape);
    return f;
}

FontSpec readFont(Reader& r) {
    FontSpec f;
    f.family = r.text();
    f.pixelHeight = r.f32In(0, kMaxFontPixels);
    f.bold = r.boolean();
    f.italic = r.boolean();
    f.underline = r.boolean();
    f.strikeOut = r.boolean();
    return f;
}

TextStyle readTextStyle(Reader& r, const std::vector<quint32>& fonts) {
    TextStyle s;
    const quint32 font = r.index(fonts.size());
    s.font = r.ok() ? fonts[font] : 0;
    s.color = r.u32();
    s.hAlign = r.enumValue(HAlign::Block);
    s.vAlign = r.enumValue(VAlign::Center);
    s.clipped = r.boolean();
    s.gapX = r.coordinate();
    s.gapY = r.coordinate();
    s.lineHeight = r.coordinate();
    s.ascent = r.coordinate();
    return s;
}

std::shared_ptr<const TextBlock> readTextBlock(Reader& r) {
    auto block = std::make_shared<TextBlock>();
    block->text = r.text();
    const quint32 lines = r.count(12);
    block->lines.reserve(lines);
    for (quint32 i = 0; i < lines && r.ok(); ++i) {
        TextLine line;
        line.start = r.u32();
        line.length = r.u32();
        line.width = r.coordinate();
        if (quint64(line.start) + line.length > quint64(block->text.size())) {
            r.fail();
        }
        block->lines.push_back(line);
    }
    block->width = r.coordinate();
    block->height = r.coordinate();
    return block;
}

BoxStyle readBoxStyle(Reader& r) {
    BoxStyle s;
    s.frame.left = r.boolean();
    s.frame.right = r.boolean();
    s.frame.top = r.boolean();
    s.frame.bottom = r.boolean();
    s.frame.color = Color::fromValue(r.u32());
    s.frame.width = r.f64In(0, kMaxPenWidth);
    s.frame.style = r.enumValue(FrameStyle::Double);
    s.fill.backColor = Color::fromValue(r.u32());
    return s;
}

ShapeStyle readShapeStyle(Reader& r) {
    ShapeStyle s;
    s.kind = r.enumValue(ShapeKind::Diamond);
    s.penColor = r.u32();
    s.penWidth = r.f32In(0, kMaxPenWidth);
    s.penStyle = r.enumValue(FrameStyle::Double);
    s.brushColor = r.u32();
    s.curve = r.f32In(0, kMaxCoordinate);
    return s;
}

bool isIndexed(QImage::Format format) {
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB ||
           format == QImage::Format_Indexed8;
}

// An indexed image needs a colour for every index its pixels use; Qt's scaling reads the
// table without looking.
bool colorTableFits(QImage::Format format, qsizetype colors, const QByteArray& pixels,
                    qsizetype bytesPerLine, int width) {
    if (!isIndexed(format))
        return colors == 0;
    if (format != QImage::Format_Indexed8)
        return colors == 2;
    if (colors < 1 || colors > 256)
        return false;
    for (qsizetype line = 0; line < pixels.size(); line += bytesPerLine)
        for (int x = 0; x < width; ++x)
            if (quint8(pixels[line + x]) >= colors)
                return false;
    return true;
}

QImage readRaster(Reader& r) {
    const quint32 formatNumber = r.u32();
    const qint32 width = r.i32();
    const qint32 height = r.i32();
    const qint32 dpmX = r.i32();
    const qint32 dpmY = r.i32();
    const double ratio = r.f64In(1.0 / 64, 64);
    if (!r.ok() || formatNumber == QImage::Format_Invalid ||
        formatNumber >= QImage::NImageFormats || width <= 0 || height <= 0 ||
        width > kMaxImageSide || height > kMaxImageSide ||
        qint64(width) * height > kMaxImagePixels) {
        r.fail();
        return {};
    }
    const auto format = QImage::Format(formatNumber);
    QList<QRgb> colors(r.count(4));
    for (QRgb& color : colors) {
        color = r.u32();
    }
    // Everything is checked against the file before the image takes its memory.
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytesPerLine = ((qint64(width) * depth + 31) >> 5) << 2;
    const qint64 expected = bytesPerLine * height;
    const QByteArray packed = r.bytes();
    // qUncompress trusts the size at the front; check it against the image first.
    if (!r.ok() || depth <= 0 || packed.size() < 4 ||
        qFromBigEndian<quint32>(packed.constData()) != quint64(expected)) {
        r.fail();
        return {};
    }
    const QByteArray pixels = qUncompress(packed);
    if (pixels.size() != expected ||
        !colorTableFits(format, colors.size(), pixels, bytesPerLine, width)) {
        r.fail();
        return {};
    }
    QImage image(width, height, format);
    if (image.isNull() || image.bytesPerLine() != bytesPerLine) {
        r.fail();
        return {};
    }
    for (int y = 0; y < height; ++y) {
        std::memcpy(image.scanLine(y), pixels.constData() + qint64(y) * bytesPerLine,
                    std::size_t(bytesPerLine));
    }
    image.setColorTable(colors);
    image.setDotsPerMeterX(dpmX);
    image.setDotsPerMeterY(dpmY);
    image.setDevicePixelRatio(ratio);
    return image;
}

PicturePtr readPicture(Reader& r) {
    auto picture = std::make_shared<Picture>();
    picture->error = r.text();
    const double width = r.f64In(0, kMaxCoordinate);
    const double height = r.f64In(0, kMaxCoordinate);
    picture->naturalSize = QSizeF(width, height);
    switch (r.enumValue(PictureRecord::Vector)) {
    case PictureRecord::Empty:
        break;
    case PictureRecord::Raster:
        picture->image = readRaster(r);
        break;
    case PictureRecord::Vector: {
        picture->svgSource = r.bytes();
        auto renderer = std::make_shared<QSvgRenderer>(picture->svgSource);
        if (!renderer->isValid()) {
            r.fail();
        }
        picture->svg = std::move(renderer);
        break;
    }
    }
    return picture;
}

BarcodeSymbolPtr readSymbol(Reader& r) {
    auto symbol = std::make_shared<BarcodeSymbol>();
    const auto kind = barcodeKindFromOrdinal(int(r.u32()));
    if (!kind) {
        r.fail();
        return symbol;
    }
    symbol->kind = *kind;
    symbol->layout = r.enumValue(BarcodeLayout::Matrix);
    symbol->error = r.text();
    const quint32 warnings = r.count(4);
    for (quint32 i = 0; i < warnings && r.ok(); ++i) {
        symbol->warnings << r.text();
    }
    symbol->humanReadable = r.text();
    auto size = [&r] { return r.f64In(0, kMaxCoordinate); };
    auto position = [&r] { return r.f64In(-kMaxCoordinate, kMaxCoordinate); };
    symbol->width = size();
    symbol->height = size();
    symbol->rects.resize(r.count(32));
    for (BarcodeRect& rect : symbol->rects) {
        rect = {position(), position(), size(), size()};
    }
    symbol->hexagons.resize(r.count(24));
    for (BarcodeHexagon& hexagon : symbol->hexagons) {
        hexagon = {position(), position(), size()};
    }
    symbol->circles.resize(r.count(32));
    for (BarcodeCircle& circle : symbol->circles) {
        circle = {position(), position(), size(), size()};
    }
    symbol->texts.resize(r.count(21));
    for (BarcodeText& text : symbol->texts) {
        text.x = position();
        text.align = r.enumValue(BarcodeText::Align::Right);
        text.relativeSize = r.f64In(0, kMaxBarcodeZoom);
        text.text = r.text();
    }
    return symbol;
}

BarcodePaintOptions readBarcodeOptions(Reader& r) {
    BarcodePaintOptions o;
    o.zoom = r.f64In(0, kMaxBarcodeZoom);
    o.rotation = r.i32();
    o.showText = r.boolean();
    o.barColor = QColor::fromRgba(r.u32());
    o.textColor = QColor::fromRgba(r.u32());
    if (!o.font.fromString(r.text())) {
        r.fail();
    }
    o.fontPixelHeight = r.f64In(0, kMaxFontPixels);
    o.snapToDevicePixels = r.boolean();
    return o;
}

// Resource ids in the file and in the rebuilt report may differ; items are mapped over.
struct IdMaps {
    std::vector<quint32> textStyles;
    std::vector<quint32> textBlocks;
    std::vector<quint32> boxStyles;
    std::vector<quint32> shapeStyles;
    std::vector<quint32> pictures;
    std::vector<quint32> barcodes;
};

bool mapItem(DisplayItem& item, const IdMaps& ids) {
    auto map = [](quint32& id, const std::vector<quint32>& table) {
        if (id >= table.size()) {
            return false;
        }
        id = table[id];
        return true;
    };
    switch (item.kind) {
    case ItemKind::Fill:
    case ItemKind::Frame:
        return map(item.resource, ids.boxStyles);
    case ItemKind::Text:
        return map(item.resource, ids.textBlocks) && map(item.style, ids.textStyles);
    case ItemKind::Picture:
        return map(item.resource, ids.pictures);
    case ItemKind::Barcode:
        return map(item.resource, ids.barcodes);
    case ItemKind::Line:
    case ItemKind::Shape:
        return map(item.resource, ids.shapeStyles);
    }
    return false;
}

DisplayItem readItem(Reader& r) {
    DisplayItem item;
    item.x = r.coordinate();
    item.y = r.coordinate();
    item.width = r.coordinate();
    item.height = r.coordinate();
    item.resource = r.u32();
    item.style = r.u32();
    item.kind = r.enumValue(ItemKind::Shape);
    item.flags = r.u8();
    item.rotation = r.i16();
    return item;
}

PreparedReportPtr readReport(Reader& r, quint16 version) {
    PreparedReportBuilder builder;
    IdMaps ids;

    std::vector<PageFormat> formats(r.count(21));
    for (PageFormat& format : formats) {
        format = readFormat(r);
    }
    std::vector<quint32> fonts(r.count(9));
    for (quint32& id : fonts) {
        id = builder.font(readFont(r));
    }
    ids.textStyles.resize(r.count(27));
    for (quint32& id : ids.textStyles) {
        id = builder.textStyle(readTextStyle(r, fonts));
    }
    ids.textBlocks.resize(r.count(16));
    for (quint32& id : ids.textBlocks) {
        id = builder.textBlock(readTextBlock(r));
    }
    ids.boxStyles.resize(r.count(25));
    for (quint32& id : ids.boxStyles) {
        id = builder.boxStyle(readBoxStyle(r));
    }
    ids.shapeStyles.resize(r.count(18));
    for (quint32& id : ids.shapeStyles) {
        id = builder.shapeStyle(readShapeStyle(r));
    }
    ids.pictures.resize(r.count(21));
    for (quint32& id : ids.pictures) {
        id = builder.picture(readPicture(r));
    }
    std::vector<BarcodeSymbolPtr> symbols(r.count(50));
    for (BarcodeSymbolPtr& symbol : symbols) {
        symbol = readSymbol(r);
    }
    ids.barcodes.resize(r.count(39));
    for (quint32& id : ids.barcodes) {
        BarcodeResource barcode;
        // The writer always has a symbol (an unreadable barcode is a symbol with an error).
        if (!r.boolean()) {
            r.fail();
        }
        const quint32 symbol = r.index(symbols.size());
        if (r.ok()) {
            barcode.symbol = symbols[symbol];
        }
        barcode.options = readBarcodeOptions(r);
        if (version >= kAutoSizeVersion) {
            barcode.options.autoSize = r.boolean();
            barcode.objectName = r.text();
        }
        id = builder.barcode(barcode);
    }
    if (!r.ok()) {
        return nullptr;
    }

    const quint32 pages = r.count(8);
    for (quint32 page = 0; page < pages && r.ok(); ++page) {
        const quint32 format = r.index(formats.size());
        const quint32 items = r.count(28);
        if (!r.ok()) {
            break;
        }
        builder.beginPage(formats[format]);
        for (quint32 i = 0; i < items && r.ok(); ++i) {
            DisplayItem item = readItem(r);
            if (!mapItem(item, ids)) {
                r.fail();
                break;
            }
            builder.add(item);
        }
    }
    if (!r.ok() || !r.atEnd()) {
        return nullptr;
    }
    return builder.finish();
}

} // namespace

bool writePreparedReport(const PreparedReport& report, QIODevice& device, QString& error) {
    Writer w(device);
    for (qsizetype i = 0; i < kMagicSize; ++i) {
        w.u8(quint8(kMagic[i]));
    }
    w.u16(kVersion);
    writeReport(w, report);
    if (!w.ok()) {
        error = device.errorString();
        return false;
    }
    return true;
}

PreparedReportPtr readPreparedReport(QIODevice& device, QString& error) {
    const QByteArray magic = device.read(kMagicSize);
    if (magic != QByteArray(kMagic, kMagicSize)) {
        error = QStringLiteral("Dosya bir hazır rapor değil.");
        return nullptr;
    }
    Reader r(device);
    const quint16 version = r.u16();
    if (!r.ok()) {
        error = QStringLiteral("Dosya bozuk ya da eksik.");
        return nullptr;
    }
    if (version < kOldestVersion || version > kVersion) {
        error = QStringLiteral("Dosya bu programın tanımadığı bir sürümle kaydedilmiş "
                               "(sürüm %1).")
                    .arg(version);
        return nullptr;
    }
    PreparedReportPtr report = readReport(r, version);
    if (!report) {
        error = QStringLiteral("Dosya bozuk ya da eksik.");
    }
    return report;
}

bool savePreparedReport(const PreparedReport& report, const QString& path, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("Dosya yazılamadı: %1\n%2")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    QString reason;
    if (!writePreparedReport(report, file, reason) || !file.commit()) {
        file.cancelWriting();
        error = QStringLiteral("Dosya yazılamadı: %1\n%2")
                    .arg(QDir::toNativeSeparators(path),
                         reason.isEmpty() ? file.errorString() : reason);
        return false;
    }
    return true;
}

PreparedReportPtr loadPreparedReport(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Hazır rapor dosyası açılamadı: %1\n%2")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
        return nullptr;
    }
    QString reason;
    PreparedReportPtr report = readPreparedReport(file, reason);
    if (!report) {
        error = QStringLiteral("Hazır rapor dosyası okunamadı: %1\n%2")
                    .arg(QDir::toNativeSeparators(path), reason);
    }
    return report;
}

} // namespace report
