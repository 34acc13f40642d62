#pragma once

#include "report/engine/prepared_report.h"

#include <vector>

namespace report {

// Whether two prepared pages put exactly the same drawing on the same paper.
bool pagesDrawAlike(const PreparedReport& report, int a, int b);

// Whether every one of `pages` draws alike (true for fewer than two).
bool allPagesDrawAlike(const PreparedReport& report, const std::vector<int>& pages);

// For every page, the first page that draws alike (itself when none before it does).
std::vector<int> firstPagesDrawingAlike(const PreparedReport& report);

} // namespace report
