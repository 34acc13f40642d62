#pragma once

#include "report/barcode/barcode_symbol.h"

namespace report {

// The ratio of wide to narrow elements a template may ask for, and that the printed symbol
// keeps (symbology standards allow 2.0 to 3.0).
inline constexpr double kMinWideBarRatio = 2.0;
inline constexpr double kMaxWideBarRatio = 3.0;

// Whether `kind` is built of narrow and wide bars and spaces only, so the ratio between them is
// the template's to choose (Code 39, 2 of 5 and its Identcode/Leitcode, Codabar, MSI). The
// others fix their element widths themselves.
bool takesWideBarRatio(BarcodeKind kind);

// Redraws a two-width symbol's wide bars and spaces as `ratio` narrow modules (clamped to the
// allowed range); narrow elements stay one module wide. Symbols of other kinds, and a ratio of
// 0 (the encoder's own), are left alone.
void applyWideBarRatio(BarcodeSymbol& symbol, double ratio);

} // namespace report
