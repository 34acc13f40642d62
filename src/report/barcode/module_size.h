#pragma once

#include "report/barcode/barcode_kind.h"

#include <QString>

#include <optional>

namespace report {

// The printed module (X-dimension) below which a symbology's scanners are not specified to
// read, in millimetres; none for kinds whose standard sets no such floor that we apply.
// EAN/UPC: 80 % magnification of the nominal 0.33 mm.
std::optional<double> minimumModuleMm(BarcodeKind kind);

// The clear margin a symbology asks for before and after its bars (around a 2D symbol), in
// modules from the outermost bar.
struct QuietZone {
    double before = 0;
    double after = 0;
};
QuietZone quietZoneModules(BarcodeKind kind);

// How wide one module is drawn on a device, in device pixels.
struct ModuleFit {
    double pixels = 0; // 0 when the symbol cannot be drawn; `problem` says why
    QString problem;
};

// `exactPixels` is the module the zoom asks for on the device, `modules` the symbol's width in
// modules and `boxPixels` the room the object gives it.
// - Snapped (printers, raster images): the nearest whole pixel, never zero. With `autoSize` the
//   object grows or shrinks by the rounding; without, a symbol that does not fit its box takes
//   the largest whole module that does, and when not even one pixel fits it is not drawn.
// - Not snapped (PDF, screen): the exact module, scaled down to the box without `autoSize`.
ModuleFit fitModule(double exactPixels, double modules, double boxPixels, bool autoSize,
                    bool snapped);

// The warning for a module of `pixels` at `dpi` that is under the kind's minimum, naming the
// object; empty when the module is large enough.
QString moduleWarning(BarcodeKind kind, const QString& objectName, double pixels, double dpi);

} // namespace report
