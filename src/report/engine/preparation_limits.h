#pragma once

#include <cstddef>

namespace report {

// What one preparation may take. A report past either ends with an error and no pages, so
// nothing is half printed; the progress window can still cancel it sooner.
struct PreparationLimits {
    // A label per page, a whole shop's shelves several times over; a count from a damaged
    // label file (two billion copies) stops here instead of filling the memory.
    int pages = 100'000;
    // The prepared pages and what they share: a label takes a few hundred bytes, so this
    // holds far more than the page limit of labels, and stays well within a shop PC.
    std::size_t bytes = std::size_t(512) << 20;
};

} // namespace report
