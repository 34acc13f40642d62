#pragma once

#include "report/model/enums.h"
#include "report/model/page.h"

#include <QPageSize>
#include <QSizeF>

#include <optional>

namespace report {

// Paper size codes as templates store them (the desktop printer codes: 1 Letter, 5 Legal, 8 A3,
// 9 A4, 11 A5, ...; 256 custom). Sizes are in millimetres, portrait (width <= height).
std::optional<QSizeF> paperSizeMm(int paperSizeCode);
QPageSize::PageSizeId pageSizeIdForPaperCode(int paperSizeCode); // QPageSize::Custom if unknown
// The code of a standard size matching within 0.5 mm in either orientation; 256 otherwise.
int paperCodeForSize(QSizeF sizeMm);

// Page size of a page; landscape when its width exceeds its height.
QPageSize pageSizeOf(double paperWidthMm, double paperHeightMm);

// Sets the page's paper code, orientation, width and height together. A code without a standard
// size keeps the page's current size as a custom one (code 256) turned to the orientation.
void applyPaper(ReportPage& page, int paperSizeCode, Orientation orientation);

} // namespace report
