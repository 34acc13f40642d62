#pragma once

#include <array>

namespace report::currency {

// The runtime's currency placements, indexed by its format numbers: '$' stands for the
// currency string, 'N' for the amount, '-' for the sign and ' ' for a blank.
inline constexpr std::array<const char*, 4> kPositiveShapes = {"$N", "N$", "$ N", "N $"};
inline constexpr std::array<const char*, 16> kNegativeShapes = {
    "($N)", "-$N",  "$-N",  "$N-",  "(N$)", "-N$",  "N-$",   "N$-",
    "-N $", "-$ N", "N $-", "$ N-", "$ -N", "N- $", "($ N)", "(N $)"};

} // namespace report::currency
