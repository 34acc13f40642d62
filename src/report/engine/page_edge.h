#pragma once

#include "report/engine/prepared_report.h"

#include <QMarginsF>
#include <QRectF>
#include <QString>

namespace report {

// The area an item placed on a page covers: its box, with the room it needs around it
// (`reach`, e.g. a barcode's quiet zone).
QRectF itemArea(const DisplayItem& placed, const QMarginsF& reach);

// Where the glyphs of an upright text item lie on the page (the text's ink, which may leave
// much of its box empty); the box for turned text.
QRectF textInk(const PreparedReport& report, const DisplayItem& text);

// Why `area` on a page of `format` is cut by the paper's edge; empty when it is not.
QString edgeCut(const QRectF& area, const PageFormat& format);

} // namespace report
