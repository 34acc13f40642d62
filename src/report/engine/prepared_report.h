#pragma once

#include "report/engine/chunked_vector.h"
#include "report/engine/display_resources.h"
#include "report/model/enums.h"

#include <QRectF>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

namespace report {

enum class ItemKind : quint8 {
    Fill,    // resource: BoxStyle (its fill)
    Frame,   // resource: BoxStyle (its frame lines)
    Text,    // resource: TextBlock, style: TextStyle
    Picture, // resource: Picture; flags: PictureFlag
    Barcode, // resource: BarcodeResource
    Line,    // resource: ShapeStyle; from (x, y) to (x + width, y + height)
    Shape,   // resource: ShapeStyle
};

enum ItemFlag : quint8 {
    ItemNotPrintable = 0x01, // shown on screen and in files, left out on printers
    PictureStretched = 0x02,
    PictureKeepAspect = 0x04,
    PictureCenter = 0x08,
};

// One drawing operation of a prepared page, 28 bytes. Geometry is in px at 96 per inch from
// the paper's top-left corner; floats keep a thousandth of a pixel on any paper.
struct DisplayItem {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    quint32 resource = 0;
    quint32 style = 0;
    ItemKind kind = ItemKind::Fill;
    quint8 flags = 0;
    qint16 rotation = 0; // degrees counter-clockwise (text and barcodes)
};
static_assert(sizeof(DisplayItem) == 28);

// Paper of a prepared page, in millimetres as printed (width across, height down).
struct PageFormat {
    double widthMm = 210;
    double heightMm = 297;
    int paperSize = 9;
    Orientation orientation = Orientation::Portrait;

    friend bool operator==(const PageFormat&, const PageFormat&) = default;
};

// A band as printed on the first page: its name, its box and the items it drew (the designer
// shows each band's first print in the band's own place on the design surface).
struct BandPlacement {
    QString band;
    QRectF rect;
    std::size_t firstItem = 0;
    std::size_t itemCount = 0;
};

struct PreparedPage {
    quint32 firstItem = 0;
    quint32 itemCount = 0;
    quint32 format = 0;
};

// The result of a preparation: pages as display lists over shared resources. Immutable once
// made; hosts share it (preview, print and export may hold it at the same time).
class PreparedReport {
public:
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const PreparedPage& page(int index) const { return m_pages[index]; }
    const PageFormat& formatOf(int pageIndex) const { return m_formats[page(pageIndex).format]; }
    const DisplayItem& item(std::size_t index) const { return m_items[index]; }
    std::size_t itemCount() const { return m_items.size(); }

    const FontSpec& font(quint32 i) const { return m_fonts[i]; }
    const TextStyle& textStyle(quint32 i) const { return m_textStyles[i]; }
    const TextBlock& textBlock(quint32 i) const { return *m_textBlocks[i]; }
    const BoxStyle& boxStyle(quint32 i) const { return m_boxStyles[i]; }
    const ShapeStyle& shapeStyle(quint32 i) const { return m_shapeStyles[i]; }
    const Picture& picture(quint32 i) const { return *m_pictures[i]; }
    const BarcodeResource& barcode(quint32 i) const { return m_barcodes[i]; }
    std::size_t fontCount() const { return m_fonts.size(); }
    // The bands of the first page in the order printed; later pages keep none.
    const std::vector<BandPlacement>& firstPageBands() const { return m_firstPageBands; }
    std::size_t pictureCount() const { return m_pictures.size(); }

    // Bytes held by the pages and their items (what grows with the number of copies), and by
    // the shared resources. Decoded pictures and barcode geometry that the engine's caches share
    // are counted here too.
    std::size_t pageMemoryUsage() const;
    std::size_t resourceMemoryUsage() const;

private:
    friend class PreparedReportBuilder;

    std::vector<PageFormat> m_formats;
    std::vector<PreparedPage> m_pages;
    ChunkedVector<DisplayItem> m_items;
    std::vector<FontSpec> m_fonts;
    std::vector<TextStyle> m_textStyles;
    std::vector<std::shared_ptr<const TextBlock>> m_textBlocks;
    std::vector<BoxStyle> m_boxStyles;
    std::vector<ShapeStyle> m_shapeStyles;
    std::vector<PicturePtr> m_pictures;
    std::vector<BarcodeResource> m_barcodes;
    std::vector<BandPlacement> m_firstPageBands;
};

using PreparedReportPtr = std::shared_ptr<const PreparedReport>;

} // namespace report
