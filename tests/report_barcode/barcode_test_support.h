#pragma once

#include "report/barcode/barcode_painter.h"
#include "report/barcode/barcode_symbol.h"

#include <QImage>
#include <QRect>
#include <QSizeF>

#include <string>
#include <vector>

namespace report::test {

// One object drawn on white paper with a margin around it, as a printer at `dpi` would get it.
struct Rendered {
    QImage image;       // device pixels, 8-bit grey or RGB
    QRect objectPixels; // the object's rectangle in the image
};

// `objectSize` in px at 96 dpi; the painter works in those pixels, scaled to `dpi`.
Rendered renderSymbol(const BarcodeSymbol& symbol, QSizeF objectSize, double dpi,
                      const BarcodePaintOptions& options = {});

struct Decoded {
    std::string format;    // zxing's name: "EAN-13", "Code128", ...
    std::string text;      // UTF-8
    std::string symbology; // "]E0", "]C1", ...
};

struct DecodeOptions {
    bool code39FullAscii = false; // read Code 39 shift pairs as the characters they stand for
    // Stop at the first symbol: zxing-cpp 1.4 trips an assertion when it compares the rows of
    // a stacked DataBar while gathering several symbols.
    bool firstOnly = false;
};

// Every symbol zxing-cpp finds in `area` of `image` (the whole image when `area` is empty).
std::vector<Decoded> decodeAll(const QImage& image, QRect area = {}, DecodeOptions options = {});

// Pixel runs along row `y` between `from` and `to` (exclusive): lengths of alternating dark and
// light stretches, starting with the first dark pixel.
std::vector<int> darkLightRuns(const QImage& image, int y, int from, int to);

// The runs the symbol's bars should give when each module is `module` pixels wide.
std::vector<int> expectedRuns(const BarcodeSymbol& symbol, int module, double atY);

} // namespace report::test
