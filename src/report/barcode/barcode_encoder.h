#pragma once

#include "report/barcode/barcode_kind.h"
#include "report/barcode/barcode_symbol.h"

#include <QString>

#include <memory>

namespace report {

struct BarcodeOptions {
    // Off: the data carries its check digit and a wrong one is an error. On: the data stops
    // before the check digit and the encoder appends it (EAN/UPC), or adds the kind's optional
    // check character (2 of 5, Code 39, MSI, Codabar). Kinds whose check characters are part
    // of the symbology (Code 93, Code 128, PostNet, Intelligent Mail, Identcode, Leitcode, the
    // 2D kinds) always carry them and ignore this.
    bool calcCheckSum = false;
    // Wide to narrow element width for the kinds made of two widths (see takesWideBarRatio),
    // 2.0 to 3.0; 0 keeps the encoder's own.
    double wideBarRatio = 0;

    friend bool operator==(const BarcodeOptions&, const BarcodeOptions&) = default;
};

using BarcodeSymbolPtr = std::shared_ptr<const BarcodeSymbol>;

// Encodes `data` as `kind`. Never fails silently and never alters the data: when the kind
// cannot carry the data as given, the result has `error` set (the kind's display name, a colon
// and the reason) and no geometry. Never returns null. Empty data is an error for every kind.
// Framing is not data: Codabar given without start/stop characters gets A and B.
//
// Results are cached: the same kind, data and options give the same shared symbol, so a label
// printed 100,000 times is encoded once. Safe to call from any thread (the cache is locked).
BarcodeSymbolPtr encodeBarcode(BarcodeKind kind, const QString& data,
                               const BarcodeOptions& options = {});

// The same without the cache.
BarcodeSymbol encodeBarcodeUncached(BarcodeKind kind, const QString& data,
                                    const BarcodeOptions& options = {});

void clearBarcodeCache();

} // namespace report
