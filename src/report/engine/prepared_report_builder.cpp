#include "report/engine/prepared_report_builder.h"

#include <QDataStream>
#include <QIODevice>

namespace report {

namespace {

// A key for a small style: its kind and bytes. Styles are few, so the cost hardly matters; the
// key keeps a template with thousands of colours from turning into a quadratic search.
template <class Fn> QByteArray styleKey(char kind, Fn&& write) {
    QByteArray key;
    key.reserve(64);
    QDataStream stream(&key, QIODevice::WriteOnly);
    stream << qint8(kind);
    write(stream);
    return key;
}

void writeFrame(QDataStream& s, const Frame& f) {
    s << f.lineBits() << f.color.value() << f.width << int(f.style);
}

template <class T>
quint32 intern(std::vector<T>& values, QHash<QByteArray, quint32>& ids, const QByteArray& key,
               const T& value) {
    const auto it = ids.constFind(key);
    if (it != ids.cend())
        return *it;
    const auto id = static_cast<quint32>(values.size());
    values.push_back(value);
    ids.insert(key, id);
    return id;
}

} // namespace

PreparedReportBuilder::PreparedReportBuilder()
    : m_report(std::make_shared<PreparedReport>()) {}

void PreparedReportBuilder::beginPage(const PageFormat& format) {
    const QByteArray key = styleKey('P', [&](QDataStream& s) {
        s << format.widthMm << format.heightMm << format.paperSize << int(format.orientation);
    });
    PreparedPage page;
    page.format = intern(m_report->m_formats, m_styleIds, key, format);
    page.firstItem = static_cast<quint32>(m_report->m_items.size());
    m_report->m_pages.push_back(page);
}

void PreparedReportBuilder::add(const DisplayItem& item) {
    m_report->m_items.push_back(item);
    ++m_report->m_pages.back().itemCount;
}

quint32 PreparedReportBuilder::font(const FontSpec& font) {
    const QByteArray key = styleKey('F', [&](QDataStream& s) {
        s << font.family << font.pixelHeight << font.bold << font.italic << font.underline
          << font.strikeOut;
    });
    return intern(m_report->m_fonts, m_styleIds, key, font);
}

quint32 PreparedReportBuilder::textStyle(const TextStyle& style) {
    const QByteArray key = styleKey('T', [&](QDataStream& s) {
        s << style.font << style.color << int(style.hAlign) << int(style.vAlign) << style.clipped
          << style.gapX << style.gapY << style.lineHeight << style.ascent;
    });
    return intern(m_report->m_textStyles, m_styleIds, key, style);
}

quint32 PreparedReportBuilder::textBlock(const std::shared_ptr<const TextBlock>& block) {
    const auto it = m_textBlockIds.constFind(block.get());
    if (it != m_textBlockIds.cend())
        return *it;
    const auto id = static_cast<quint32>(m_report->m_textBlocks.size());
    m_report->m_textBlocks.push_back(block);
    m_textBlockIds.insert(block.get(), id);
    return id;
}

quint32 PreparedReportBuilder::boxStyle(const BoxStyle& style) {
    const QByteArray key = styleKey('B', [&](QDataStream& s) {
        writeFrame(s, style.frame);
        s << style.fill.backColor.value();
    });
    return intern(m_report->m_boxStyles, m_styleIds, key, style);
}

quint32 PreparedReportBuilder::shapeStyle(const ShapeStyle& style) {
    const QByteArray key = styleKey('S', [&](QDataStream& s) {
        s << int(style.kind) << style.penColor << style.penWidth << int(style.penStyle)
          << style.brushColor << style.curve;
    });
    return intern(m_report->m_shapeStyles, m_styleIds, key, style);
}

quint32 PreparedReportBuilder::picture(const PicturePtr& picture) {
    const auto it = m_pictureIds.constFind(picture.get());
    if (it != m_pictureIds.cend())
        return *it;
    const auto id = static_cast<quint32>(m_report->m_pictures.size());
    m_report->m_pictures.push_back(picture);
    m_pictureIds.insert(picture.get(), id);
    return id;
}

quint32 PreparedReportBuilder::barcode(const BarcodeResource& barcode) {
    const BarcodePaintOptions& o = barcode.options;
    const QByteArray key = styleKey('C', [&](QDataStream& s) {
        s << quint64(quintptr(barcode.symbol.get())) << o.zoom << o.rotation << o.showText
          << o.barColor.rgba() << o.textColor.rgba() << o.font.family() << o.font.bold()
          << o.font.italic() << o.fontPixelHeight << o.autoSize << barcode.objectName;
    });
    return intern(m_report->m_barcodes, m_styleIds, key, barcode);
}

void PreparedReportBuilder::placeBand(const QString& name, const QRectF& rect,
                                      std::size_t firstItem) {
    if (m_report->pageCount() != 1)
        return;
    m_report->m_firstPageBands.push_back(
        BandPlacement{name, rect, firstItem, m_report->m_items.size() - firstItem});
}

std::shared_ptr<const PreparedReport> PreparedReportBuilder::finishedPages() const {
    auto copy = std::make_shared<PreparedReport>();
    const PreparedReport& from = *m_report;
    copy->m_formats = from.m_formats;
    copy->m_fonts = from.m_fonts;
    copy->m_textStyles = from.m_textStyles;
    copy->m_textBlocks = from.m_textBlocks;
    copy->m_boxStyles = from.m_boxStyles;
    copy->m_shapeStyles = from.m_shapeStyles;
    copy->m_pictures = from.m_pictures;
    copy->m_barcodes = from.m_barcodes;
    if (from.m_pages.size() < 2)
        return copy;
    copy->m_pages.assign(from.m_pages.begin(), from.m_pages.end() - 1);
    const std::size_t items = from.m_pages.back().firstItem;
    for (std::size_t i = 0; i < items; ++i)
        copy->m_items.push_back(from.m_items[i]);
    return copy;
}

std::shared_ptr<const PreparedReport> PreparedReportBuilder::finish() {
    auto done = std::move(m_report);
    m_report = std::make_shared<PreparedReport>();
    m_textBlockIds.clear();
    m_pictureIds.clear();
    m_styleIds.clear();
    return done;
}

} // namespace report
