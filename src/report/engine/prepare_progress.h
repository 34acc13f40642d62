#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

namespace report {

class PreparedReport;

struct PrepareProgress {
    int pages = 0;      // sheets begun so far
    qint64 records = 0; // data records printed so far
    // A copy of the pages finished so far (all but the last begun), to show them early.
    std::function<std::shared_ptr<const PreparedReport>()> finishedPages;
};

// Called now and then while pages are prepared (at most every 50 ms, at the first page and
// as soon as the first page is finished); returning false cancels the preparation.
using ProgressCallback = std::function<bool(const PrepareProgress&)>;

} // namespace report
