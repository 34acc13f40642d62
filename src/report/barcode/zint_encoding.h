#pragma once

#include "report/barcode/barcode_symbol.h"

#include <QByteArray>
#include <QString>

namespace report {

// One call into zint, with every warning turned into an error: zint quietly pads, upper-cases
// or adds ECIs otherwise, and a label must never carry an altered barcode.
struct ZintRequest {
    int symbology = 0;
    QByteArray data;   // UTF-8
    int inputMode = 1; // UNICODE_MODE
    int option2 = 0;
    int eci = 0;
    BarcodeLayout layout = BarcodeLayout::Linear;
};

// Geometry in modules, or `error` set to zint's reason (without its "Error NNN: " prefix).
BarcodeSymbol encodeWithZint(const ZintRequest& request);

struct Gs1Check {
    QString error;         // empty when zint accepts the element string
    QString humanReadable; // the AIs in parentheses, as printed under the bars
};

// Runs zint's GS1 rules (AI lengths, check digits, character set) over bracketed data.
Gs1Check checkGs1WithZint(const QByteArray& data, bool parentheses);

} // namespace report
