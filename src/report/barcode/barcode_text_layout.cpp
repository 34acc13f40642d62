#include "report/barcode/barcode_text_layout.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>

namespace report {

namespace {

// Of its width, the part that lies before the anchor.
double leadingShare(BarcodeText::Align align) {
    switch (align) {
    case BarcodeText::Align::Left:
        return 0.0;
    case BarcodeText::Align::Centre:
        return 0.5;
    case BarcodeText::Align::Right:
        return 1.0;
    }
    return 0.5;
}

double textWidth(const QFont& font, const QString& text, const QPaintDevice* device) {
    return device ? QFontMetricsF(font, device).horizontalAdvance(text)
                  : QFontMetricsF(font).horizontalAdvance(text);
}

// Each piece at `emPixels`, anchored where the symbol puts it.
std::vector<PlacedBarcodeText> placeAt(const BarcodeSymbol& symbol, const QFont& font,
                                       double emPixels, double module, const QPaintDevice* device) {
    std::vector<PlacedBarcodeText> placed;
    placed.reserve(symbol.texts.size());
    for (const BarcodeText& text : symbol.texts) {
        PlacedBarcodeText piece;
        piece.text = text.text;
        piece.font = fontForDevice(font, emPixels * text.relativeSize, device);
        piece.width = textWidth(piece.font, text.text, device);
        piece.left = text.x * module - leadingShare(text.align) * piece.width;
        placed.push_back(std::move(piece));
    }
    return placed;
}

// The largest factor up to 1 by which the placed pieces may be scaled about their anchors and
// still keep a module apart.
double fittingScale(const BarcodeSymbol& symbol, const std::vector<PlacedBarcodeText>& placed,
                    double module) {
    struct Piece {
        double anchor;
        double share;
        double width;
    };
    std::vector<Piece> pieces;
    pieces.reserve(placed.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        const BarcodeText& text = symbol.texts[i];
        pieces.push_back({text.x * module, leadingShare(text.align), placed[i].width});
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.anchor < b.anchor; });
    double scale = 1.0;
    for (size_t i = 1; i < pieces.size(); ++i) {
        const Piece& a = pieces[i - 1];
        const Piece& b = pieces[i];
        const double spread = (1 - a.share) * a.width + b.share * b.width;
        if (spread > 0)
            scale = std::min(scale, (b.anchor - a.anchor - module) / spread);
    }
    // Glyph widths do not shrink quite in proportion (hinting); a little margin keeps the gap.
    return scale < 1.0 ? std::clamp(scale * 0.97, 0.2, 1.0) : 1.0;
}

} // namespace

QFont fontForDevice(QFont font, double pixels, const QPaintDevice* device) {
    const double dpi = device ? device->logicalDpiY() : 96.0;
    font.setPointSizeF(std::max(pixels, 0.1) * 72.0 / dpi);
    return font;
}

std::vector<PlacedBarcodeText> placeBarcodeTexts(const BarcodeSymbol& symbol, const QFont& font,
                                                 double emPixels, double module,
                                                 const QPaintDevice* device) {
    std::vector<PlacedBarcodeText> placed = placeAt(symbol, font, emPixels, module, device);
    const double scale = fittingScale(symbol, placed, module);
    if (scale < 1.0)
        placed = placeAt(symbol, font, emPixels * scale, module, device);
    return placed;
}

} // namespace report
