#pragma once

#include "report/output/page_renderer.h"

#include <QImage>
#include <QTransform>

namespace report {

// A page as black-and-white dots at a printer's own resolution, so nothing downstream
// halftones it: text, lines and bars by a threshold (bars are already on whole dots), pictures
// by error diffusion. `correction` (the printer's calibration, in page px) is applied while
// drawing. Format_Mono with the colour table black (0), white (1), the one Qt's PDF engine
// writes as a 1-bit image; `dotsPerInch` recorded in the image; null when the page is too large.
QImage renderMonoPage(PageRenderer& renderer, int pageIndex, int dotsPerInch,
                      const QTransform& correction = {});

} // namespace report
