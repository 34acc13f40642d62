#pragma once

#include "report/engine/prepared_report.h"

#include <vector>

namespace report {

// A prepared report of some of `report`'s pages (zero-based, in the order given) with the
// resources those pages use; each page paints exactly as it did in `report`.
PreparedReportPtr copyPages(const PreparedReport& report, const std::vector<int>& pages);

} // namespace report
