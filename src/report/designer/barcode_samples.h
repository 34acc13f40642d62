#pragma once

#include "report/barcode/barcode_kind.h"

#include <QString>

namespace report::designer {

// Data every kind accepts as it stands (check digits included), for the palette's live sample
// and for a new barcode object's design-time text.
QString barcodeSampleData(BarcodeKind kind);

} // namespace report::designer
