#pragma once

#include <QtGlobal>

#include <functional>

namespace report {

struct PrepareProgress {
    int pages = 0;      // sheets begun so far
    qint64 records = 0; // data records printed so far
};

// Called now and then while pages are prepared (at most every 50 ms, and at the first page);
// returning false cancels the preparation.
using ProgressCallback = std::function<bool(const PrepareProgress&)>;

} // namespace report
