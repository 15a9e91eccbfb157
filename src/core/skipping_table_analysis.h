#pragma once

#include "view_description.h"

#include <array>
#include <string_view>

namespace lotto {

class DrawHistory;

// Skips of 99 draws or more share the last counter.
inline constexpr int skipCounterCount = 100;
inline constexpr int longSkip = skipCounterCount - 1;

// How long one number stayed away between its appearances. A skip is the run of draws without
// the number; a skip of 0 means the number came up in two draws in a row.
struct SkippingTable
{
    // By skip length 0..98; counter 99 holds the skips of 99 draws or more.
    std::array<int, skipCounterCount> counts{};
    // The draws since the number last came up (all of them when it never did), 0 when the
    // latest draw holds it. Counted in `counts` whatever the period.
    int runningSkip = 0;
    int skipCount = 0; // the sum of `counts`
};

// The draws a period looks back over: the latest 208, 104, 52, 26 or 13, or all `drawCount`
// for period 6. Other periods throw std::out_of_range.
int skipPeriodDraws(int period, int drawCount);

// The period's header with the blanks that cover a longer one; period 6's is drawn after the
// draw count.
std::string_view skipPeriodHeader(int period);

// Counts the skips of `number` over the whole archive, oldest draw first. A skip is counted
// when the draw that ends it is among the period's latest draws, however long before the period
// it began, and the first one runs from the first draw of the archive. An empty week is a draw
// without the number: it lengthens the skip it falls in.
SkippingTable countSkips(const DrawHistory& history, int number, int period);

// The Skipping Habit Table for a screen reader: the period with its draw count, the tested
// number and the count of every skip.
ViewDescription describeSkippingTable(const DescribedView& view);

} // namespace lotto
