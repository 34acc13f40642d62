#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace report {

// Zero-based pages 0 .. count-1.
std::vector<int> allPages(int pageCount);

// Pages as a user writes them, one-based: "1-3, 5; 8". Ascending, without repeats, zero-based.
// nullopt when the text is not such a list or names a page outside 1 .. pageCount.
std::optional<std::vector<int>> parsePageRanges(const QString& text, int pageCount);

} // namespace report
