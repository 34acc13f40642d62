#pragma once

#include "report/barcode/barcode_symbol.h"

#include <QFont>
#include <QString>

#include <vector>

class QPaintDevice;

namespace report {

struct PlacedBarcodeText {
    QString text;
    double left = 0;  // device pixels from the symbol's leading edge
    double width = 0; // device pixels
    QFont font;       // sized for the device
};

// The human-readable pieces of a linear symbol at `module` device pixels per module, in `font`
// with a character height of `emPixels` pixels of `device` (null: 96 dpi). When the
// bars are narrow for the font (EAN's digit groups at a small zoom) every piece shrinks by the
// same factor, so that neighbours keep at least a module apart instead of running together.
std::vector<PlacedBarcodeText> placeBarcodeTexts(const BarcodeSymbol& symbol, const QFont& font,
                                                 double emPixels, double module,
                                                 const QPaintDevice* device);

// `font` with a character height of `pixels` pixels of `device` (null: 96 dpi).
QFont fontForDevice(QFont font, double pixels, const QPaintDevice* device);

} // namespace report
