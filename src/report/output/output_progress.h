#pragma once

#include <functional>

namespace report {

// Called after each whole page a print or an export has written, with the pages done and the
// pages the job writes. Returning false ends the job there: it never stops inside a page.
using OutputProgress = std::function<bool(int done, int total)>;

} // namespace report
