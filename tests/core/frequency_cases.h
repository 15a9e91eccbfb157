#pragma once

// The histories the frequency chart is checked on, with the figures each period must give. The
// window test draws them, the analysis test computes them.

#include "data/draw_history.h"
#include "support/draw_test_support.h"

#include <array>
#include <vector>

namespace lotto {

using FrequencyCounts = std::array<int, 49>; // by number 1..48

// How often each number stands in RecentTable rows first..208, counted straight from the table.
inline FrequencyCounts countRows(const DrawHistory& history, int first)
{
    FrequencyCounts counts{};
    for (int row = first; row <= 208; ++row)
        for (int column = 1; column <= 6; ++column)
            if (int n = history.recent(row, column); n != 0)
                ++counts[n];
    return counts;
}

inline const char* const frequencyPeriodTitles[] = {"",
                                                    "Past 4 Years (208 Draws)",
                                                    "Past 2 Years (104 Draws)",
                                                    "Past Year (52 Draws)",
                                                    "Past 6 Months (26 Draws)",
                                                    "Past 3 Months (13 Draws)"};

struct FrequencyFigures
{
    int period;
    int high;
    int low;
    int scale;
    int step;
};

// The built-in history over each of the five periods.
inline constexpr FrequencyFigures builtInFrequencyFigures[] = {
    {1, 35, 11, 13, 2}, {2, 23, 6, 19, 1}, {3, 14, 2, 27, 1}, {4, 6, 1, 66, 1}, {5, 4, 0, 82, 1},
};

struct FrequencySmallHistory
{
    const char* name;
    std::vector<Draw> draws;
    int period;
    int high;
    int low;
    int scale;
    int step;
};

inline std::vector<Draw> repeated(int times, Draw d)
{
    return std::vector<Draw>(times, d);
}

// The 48 numbers, each once, in eight draws.
inline std::vector<Draw> everyNumberOnce()
{
    std::vector<Draw> draws;
    for (int first = 1; first <= 48; first += 6)
        draws.push_back(makeDraw({first, first + 1, first + 2, first + 3, first + 4, first + 5}));
    return draws;
}

// Histories at the edges of the scale rule, which the built-in one never reaches.
inline std::vector<FrequencySmallHistory> frequencySmallHistories()
{
    return {
        // Nothing drawn at all: H is held at 1, so the scale spans one draw.
        {"every count 0", repeated(208, Draw{}), 1, 1, 0, 331, 1},
        {"no count above 1", concat(repeated(207, Draw{}), {makeDraw({1, 2, 3, 4, 5, 6})}), 1, 1, 0,
         331, 1},
        // No spread between lowest and highest: the scale spans one draw above the common
        // count, every bar is a stub.
        {"all counts equal", everyNumberOnce(), 5, 1, 1, 331, 1},
        {"all counts equal twice", concat(everyNumberOnce(), everyNumberOnce()), 3, 2, 2, 331, 1},
        // The widest spread a period allows: one pixel per draw, labels every 17 draws.
        {"one pixel per draw", repeated(208, makeDraw({6, 5, 4, 3, 2, 1})), 1, 208, 0, 1, 17},
        // The draws before the period count for nothing.
        {"only the period's rows",
         concat(
             repeated(195, makeDraw({43, 44, 45, 46, 47, 48})),
             concat(repeated(12, makeDraw({1, 2, 3, 4, 5, 6})), {makeDraw({7, 8, 9, 10, 11, 12})})),
         5, 12, 0, 27, 1},
    };
}

} // namespace lotto
