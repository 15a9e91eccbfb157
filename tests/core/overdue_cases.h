#pragma once

// The histories the 'OVERDUE' Chart is checked on, with the bars each must give. The window
// test draws them, the analysis test computes them.

#include "data/draw_history.h"
#include "support/draw_test_support.h"

#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace lotto {

using OverdueHeights = std::array<int, 49>; // bar height by number 1..48

inline OverdueHeights heightsBy(const std::function<int(int)>& heightOf)
{
    OverdueHeights heights{};
    for (int n = 1; n <= 48; ++n)
        heights[n] = heightOf(n);
    return heights;
}

// 208 weekly draws; the RecentTable then holds draw r - 1 in row r.
inline DrawHistory historyOfRows(const std::function<Draw(int row)>& drawInRow)
{
    std::vector<Draw> draws;
    for (int row = 1; row <= 208; ++row)
        draws.push_back(drawInRow(row));
    return DrawHistory(std::move(draws));
}

// 208 weekly draws in which, in each age block k, numbers 1..split are drawn first[k] times and
// the others rest[k] times; the block's remaining weeks are empty.
inline DrawHistory historyWithBlockCounts(std::array<int, 5> first, int split,
                                          std::array<int, 5> rest)
{
    const int blockRows[] = {104, 52, 26, 13, 13};
    std::vector<Draw> draws;
    for (int k = 0; k < 5; ++k) {
        std::vector<int> cells;
        for (int n = 1; n <= 48; ++n)
            cells.insert(cells.end(), static_cast<std::size_t>(n <= split ? first[k] : rest[k]), n);
        EXPECT_EQ(cells.size() % 6, 0u);
        const std::size_t rows = cells.size() / 6;
        EXPECT_LE(rows, static_cast<std::size_t>(blockRows[k]));
        // The copies of a number are adjacent and never more than `rows`, so taking every
        // rows-th cell never puts a number twice into one draw.
        for (std::size_t r = 0; r < rows; ++r) {
            Draw d;
            for (std::size_t i = 0; i < 6; ++i)
                d.numbers[i] = static_cast<std::uint8_t>(cells[r + i * rows]);
            draws.push_back(d);
        }
        draws.resize(draws.size() + static_cast<std::size_t>(blockRows[k]) - rows);
    }
    return DrawHistory(std::move(draws));
}

struct OverdueBar
{
    int number;
    int height;
};

// The three tallest bars of the built-in history; every other bar is at most as tall as the
// third, and number 29 rates lowest, at 0.
inline constexpr OverdueBar builtInTallestBars[] = {{12, 328}, {15, 324}, {19, 316}};
inline constexpr int builtInLowestNumber = 29;

inline bool isBuiltInTallest(int number)
{
    return std::any_of(std::begin(builtInTallestBars), std::end(builtInTallestBars),
                       [number](const OverdueBar& b) { return b.number == number; });
}

struct OverdueSmallHistory
{
    const char* name;
    std::function<DrawHistory()> history;
    int scale;
    std::function<int(int)> height;
};

// Histories the built-in one never shows.
inline std::vector<OverdueSmallHistory> overdueSmallHistories()
{
    const auto all = [](int height) { return [height](int) { return height; }; };
    return {
        // Every score is 15 x 0.125 = 1.875: none is negative, so nothing is shifted.
        {"every week empty, every count 0",
         [] { return historyOfRows([](int) { return Draw{}; }); }, 176, all(328)},
        // Each number as often as the blocks allow for all 48 alike: 13, 6, 3, 1 and 1 times.
        // Every score is 1/31.2, so the scale is far above 331 pixels per unit.
        {"all counts equal",
         [] {
             return historyWithBlockCounts({13, 6, 3, 1, 1}, 48, {13, 6, 3, 1, 1});
         },
         10327, all(328)},
        // Scores 1.865 and 1.875 lie within one bar step of 4 / 44 units.
        {"scores less than one bar step apart share a height",
         [] {
             return historyOfRows([](int row) {
                 return row == 1 ? makeDraw({1, 2, 3, 4, 5, 6}) : Draw{};
             });
         },
         176, all(328)},
        // The empty week 26 adds to no count: numbers 1 to 6 stand in the other 103 weeks.
        {"an empty week in the oldest block",
         [] {
             return historyOfRows([](int row) {
                 return row <= 104 && row != 26 ? makeDraw({1, 2, 3, 4, 5, 6}) : Draw{};
             });
         },
         176, [](int n) { return n <= 6 ? 152 : 328; }},
        // Every number has the score 1.875 - 587/312 < 0: after the shift all are 0.
        {"all scores equal and negative",
         [] {
             return historyWithBlockCounts({37, 12, 2, 0, 1}, 9, {5, 4, 2, 2, 1});
         },
         1, all(0)},
        // The same score reached by two ways of counting, which differ in the last bit: a
        // spread of 6e-17 that would call for a scale beyond 16 bits.
        {"all scores equal but for rounding",
         [] {
             return historyWithBlockCounts({33, 13, 2, 0, 1}, 12, {5, 4, 2, 2, 1});
         },
         32767, all(0)},
    };
}

} // namespace lotto
