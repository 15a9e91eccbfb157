#pragma once

// Builds the contents of the built-in draw history: the draws the program quotes, the
// appearances of number 1 that its charts pin down, and a seeded local search over every other
// draw until all chart figures of the first start hold. It does not check the result against
// the charts itself; the checks in figure_checks.h do that with code of their own.

#include "history_shape.h"

#include <string>

namespace lotto {

struct SearchOutcome
{
    DrawList draws; // all 356 weeks, numbers in stored order
    std::string failure;
    long moves = 0;
};

SearchOutcome searchHistory();

} // namespace lotto
