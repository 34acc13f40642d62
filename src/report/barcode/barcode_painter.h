#pragma once

#include "report/barcode/barcode_symbol.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

class QPainter;

namespace report {

// Painting works in the painter's logical coordinates with one unit = one pixel at 96 dpi (the
// page coordinates of templates); the painter's transform takes them to the device. Fonts and
// module widths are given in those pixels and so scale with the device.
struct BarcodePaintOptions {
    double zoom = 1.0; // linear: one module = zoom px; 2D: see naturalSize
    int rotation = 0;  // degrees counter-clockwise; rounded to a multiple of 90
    bool showText = true;
    QColor barColor = Qt::black;
    QColor textColor = Qt::black;
    QFont font = QFont(QStringLiteral("Arial")); // family and style; its size is ignored
    double fontPixelHeight = 12;                 // character height in px at 96 dpi
    // Snap every bar edge and module to whole device pixels (printer dots, image pixels), so
    // bars of one width come out equally wide. A module then takes the nearest whole number of
    // pixels, never zero (see fitModule), so the symbol can be a little narrower or wider than
    // its natural size. Leave on for raster and printer devices; it is harmless on PDF, whose
    // device grid is fine (1200 dpi by default).
    bool snapToDevicePixels = true;
    // The object takes the symbol's size: the module follows the zoom (rounded to whole pixels
    // when snapping) and may run past the object's box by the rounding. Off: the symbol is made
    // to fit the box, and one that cannot is drawn as an error box.
    bool autoSize = false;
};

// The size the symbol wants at `zoom`, in px at 96 dpi, without rotation; empty for a symbol
// with an error. Linear: width = modules x zoom (one module is one pixel at zoom 1, digits
// printed beside the bars included), height = nominal bar height x zoom (the bars follow the
// object's height anyway). 2D: two pixels per module x zoom in both directions.
QSizeF naturalSize(const BarcodeSymbol& symbol, double zoom);

// Draws `symbol` into `target` (logical coordinates, the object's rectangle on the page, which
// rotation turns the symbol within).
// - Linear: bars start at the target's leading edge with one module = zoom px; they fill the
//   target's height less the text line under them (font height) when there is text to show.
// - 2D: the largest size that fits the target with square modules, from its top-left corner.
// A symbol with an error draws paintBarcodeError instead.
void paintBarcode(QPainter& painter, const QRectF& target, const BarcodeSymbol& symbol,
                  const BarcodePaintOptions& options = {});

// The module paintBarcode would draw `symbol` with in `target` through a painter whose combined
// transform is `toDevice`, in device pixels along the bars (across for 2D); 0 when it would
// draw an error box instead.
double deviceModulePixels(const QTransform& toDevice, const QRectF& target,
                          const BarcodeSymbol& symbol, const BarcodePaintOptions& options = {});

// A light red hatched box with a red cross and `reason`, clipped to `target`.
void paintBarcodeError(QPainter& painter, const QRectF& target, const QString& reason,
                       const BarcodePaintOptions& options = {});

} // namespace report
