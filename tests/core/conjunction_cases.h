#pragma once

// The histories and clicks the conjunction chart is checked on, with the figures each must give.
// The window test draws them, the analysis test computes them.

#include "data/draw_history.h"
#include "support/draw_test_support.h"

#include <algorithm>
#include <array>
#include <vector>

namespace lotto {

inline const char* const conjunctionPeriodTitles[] = {"",
                                                      "Past 4 Years - 208 Draws",
                                                      "Past 2 Years - 104 Draws",
                                                      "Past Year - 52 Draws",
                                                      "Past 6 Months - 26 Draws",
                                                      "Past 3 Months - 13 Draws"};

// What the chart is drawn from, counted straight from the RecentTable rows first..208.
struct Pairs
{
    int drawn = 0;
    std::array<int, 49> counts{}; // by number 1..48: how often it was drawn with the tested one
};

inline Pairs countPairs(const DrawHistory& history, int first, int tested)
{
    Pairs pairs;
    for (int row = first; row <= 208; ++row) {
        const Draw& d = history.recentRow(row);
        if (std::find(d.numbers.begin(), d.numbers.end(), tested) == d.numbers.end())
            continue;
        ++pairs.drawn;
        for (int n : d.numbers)
            if (n != tested && n != 0)
                ++pairs.counts[n];
    }
    return pairs;
}

struct ConjunctionFigures
{
    int period;
    int drawn;
    int high;
    int low;
    int scale;
};

// Number 1 of the built-in history over each of the five periods; the label step is always 1.
inline constexpr ConjunctionFigures builtInConjunctionFigures[] = {
    {1, 26, 7, 0, 45}, {2, 15, 5, 0, 63}, {3, 9, 3, 0, 105}, {4, 2, 2, 0, 158}, {5, 1, 1, 0, 317},
};

// The first number that the three months of the built-in history never drew (0 if none).
inline int numberMissingFromThreeMonths(const DrawHistory& history)
{
    for (int n = 1; n <= 48; ++n)
        if (countPairs(history, 196, n).drawn == 0)
            return n;
    return 0;
}

struct ConjunctionSmallHistory
{
    const char* name;
    std::vector<Draw> draws;
    int tested;
    int period;
    int drawn;
    int high;
    int low;
    int scale;
    int step;
};

// 47 draws of number 1, each other number in exactly five of them.
inline std::vector<Draw> othersEquallyOften()
{
    std::vector<Draw> draws;
    for (int i = 0; i < 47; ++i) {
        std::array<int, 6> numbers{1};
        for (int j = 0; j < 5; ++j)
            numbers[j + 1] = 2 + (i + j) % 47;
        draws.push_back(makeDraw(numbers));
    }
    return draws;
}

// 32 draws of 1 and 2, the other four numbers from 3 to 34 four times each.
inline std::vector<Draw> oneCountPerNinePixels()
{
    std::vector<Draw> draws;
    for (int i = 0; i < 32; ++i)
        draws.push_back(makeDraw({2, 1, 3 + i % 8, 11 + i % 8, 19 + i % 8, 27 + i % 8}));
    return draws;
}

// Histories at the edges of the scale rule, which the built-in one never reaches.
inline std::vector<ConjunctionSmallHistory> conjunctionSmallHistories()
{
    return {
        {"tested number never drawn", std::vector<Draw>(208, makeDraw({1, 2, 3, 4, 5, 6})), 7, 1, 0,
         1, 0, 317, 1},
        // No spread among the other numbers: the scale spans one count above the common one
        // and every bar is a stub.
        {"others drawn with it equally often", othersEquallyOften(), 1, 1, 47, 5, 5, 317, 1},
        // Nine pixels per count: the scale runs on to count 39, its labels stop at 36.
        {"labels stop below the heading", oneCountPerNinePixels(), 1, 2, 32, 32, 0, 9, 2},
        // The draws before the period count for nothing, nor do its empty weeks.
        {"only the period's rows",
         concat(concat(std::vector<Draw>(195, makeDraw({9, 1, 2, 3, 4, 5})),
                       std::vector<Draw>(11, Draw{})),
                {makeDraw({9, 10, 11, 12, 13, 14}), makeDraw({9, 10, 11, 12, 13, 15})}),
         9, 5, 2, 2, 0, 158, 1},
    };
}

struct ConjunctionClick
{
    int x;
    int y;
    int tested; // afterwards; 20 before every click
    bool accepted;
};

// Clicks at the edges of the chart band and of the columns in it, with number 20 tested.
inline constexpr int testedBeforeClick = 20;
inline constexpr ConjunctionClick conjunctionClicks[] = {
    {49, 200, 20, false},
    {50, 200, 1, true},
    {61, 200, 1, true},
    {62, 200, 2, true},
    {625, 200, 48, true},
    {626, 200, 20, false},
    {300, 30, 20, false},
    {300, 31, 21, true},
    {300, 392, 21, true},
    {300, 393, 20, false},
    // The tested number's own, empty column picks it again and repaints.
    {278, 200, 20, true},
    {289, 392, 20, true},
};

} // namespace lotto
