#pragma once

#include "report/engine/prepared_report.h"

#include <QPageLayout>

namespace report {

// The exact paper of a prepared page with no margins: a standard size turned to landscape
// when the page is wider than high and a standard size fits turned; any other size exactly as
// given, whichever side is longer.
QPageLayout pageLayoutFor(const PageFormat& format);

// Whether a device took the paper asked for (within a tenth of a millimetre, or the whole
// point a PDF stores).
bool samePaper(const QPageLayout& asked, const QPageLayout& got);

} // namespace report
