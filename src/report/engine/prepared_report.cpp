#include "report/engine/prepared_report.h"

namespace report {

namespace {

std::size_t stringBytes(const QString& s) {
    return s.isEmpty() ? 0 : std::size_t(s.capacity()) * sizeof(QChar) + 16;
}

std::size_t symbolBytes(const BarcodeSymbol& s) {
    std::size_t bytes = sizeof(BarcodeSymbol) + stringBytes(s.humanReadable) +
                        s.rects.capacity() * sizeof(BarcodeRect) +
                        s.hexagons.capacity() * sizeof(BarcodeHexagon) +
                        s.circles.capacity() * sizeof(BarcodeCircle);
    for (const auto& t : s.texts)
        bytes += sizeof(BarcodeText) + stringBytes(t.text);
    return bytes;
}

} // namespace

std::size_t PreparedReport::pageMemoryUsage() const {
    return m_items.memoryUsage() + m_pages.capacity() * sizeof(PreparedPage);
}

std::size_t PreparedReport::resourceMemoryUsage() const {
    std::size_t bytes =
        m_formats.capacity() * sizeof(PageFormat) + m_fonts.capacity() * sizeof(FontSpec) +
        m_textStyles.capacity() * sizeof(TextStyle) + m_boxStyles.capacity() * sizeof(BoxStyle) +
        m_shapeStyles.capacity() * sizeof(ShapeStyle);
    for (const auto& f : m_fonts)
        bytes += stringBytes(f.family);
    for (const auto& block : m_textBlocks)
        bytes += sizeof(TextBlock) + stringBytes(block->text) +
                 block->lines.capacity() * sizeof(TextLine) + 2 * sizeof(void*);
    for (const auto& picture : m_pictures)
        bytes += sizeof(Picture) + std::size_t(picture->image.sizeInBytes());
    for (const auto& barcode : m_barcodes)
        bytes += sizeof(BarcodeResource) + (barcode.symbol ? symbolBytes(*barcode.symbol) : 0);
    return bytes;
}

} // namespace report
