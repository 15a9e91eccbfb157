// The skip counts of the Skipping Habit Table, on the built-in history and on small histories
// built to show one rule each.
#include "core/skipping_table_analysis.h"
#include "data/draw_history.h"
#include "support/draw_test_support.h"

#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <vector>

namespace lotto {
namespace {

// The counters that are not 0, by skip length.
std::map<int, int> nonZeroCounts(const SkippingTable& table)
{
    std::map<int, int> counts;
    for (int k = 0; k < skipCounterCount; ++k)
        if (table.counts[static_cast<std::size_t>(k)] != 0)
            counts[k] = table.counts[static_cast<std::size_t>(k)];
    return counts;
}

// `count` draws in which `number` appears exactly at the indices in `at`; every other draw holds
// numbers 41..46, and the indices in `empty` are weeks without a draw.
DrawHistory historyWith(int count, int number, const std::vector<int>& at,
                        const std::vector<int>& empty = {})
{
    std::vector<Draw> draws(static_cast<std::size_t>(count), makeDraw({41, 42, 43, 44, 45, 46}));
    for (int i : at)
        draws[static_cast<std::size_t>(i)] = makeDraw({number, 41, 42, 43, 44, 45});
    for (int i : empty)
        draws[static_cast<std::size_t>(i)] = Draw{};
    return DrawHistory(std::move(draws));
}

TEST(SkippingTableAnalysisTest, builtInHistoryGivesTheKnownTables)
{
    const DrawHistory history = builtInHistory();
    struct Case
    {
        const char* name;
        int number;
        int period;
        std::map<int, int> counts;
        int runningSkip;
    };
    const Case cases[] = {
        {"number 1 over four years",
         1,
         1,
         {{0, 4},
          {1, 4},
          {2, 4},
          {4, 1},
          {5, 1},
          {6, 1},
          {7, 2},
          {8, 2},
          {10, 1},
          {11, 1},
          {12, 1},
          {13, 1},
          {18, 1},
          {21, 3}},
         12},
        // Not drawn in the last 13 draws: only the running skip is left.
        {"number 2 over three months", 2, 5, {{13, 1}}, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SkippingTable table = countSkips(history, c.number, c.period);
        EXPECT_EQ(nonZeroCounts(table), c.counts);
        EXPECT_EQ(table.runningSkip, c.runningSkip);
        EXPECT_EQ(table.skipCount, std::accumulate(table.counts.begin(), table.counts.end(), 0));
    }
    EXPECT_EQ(countSkips(history, 1, 1).skipCount, 27);

    // 10 is in the latest draw: no skip is still running, in any period.
    for (int period = 1; period <= 6; ++period) {
        EXPECT_EQ(countSkips(history, 10, period).runningSkip, 0) << "period " << period;
    }
    // Period 6 counts the skips ending at every draw, the first one (which holds 12) included.
    EXPECT_EQ(countSkips(history, 12, 6).counts[0], 6);
    EXPECT_TRUE(history.drawAt(0).contains(12));
}

TEST(SkippingTableAnalysisTest, skipsAreCountedWhereTheyEnd)
{
    struct Case
    {
        const char* name;
        DrawHistory history;
        int period;
        std::map<int, int> counts;
        int runningSkip;
    };
    const Case cases[] = {
        // A skip from index 50 to 95 ends inside the last 13 draws and counts in full; the one
        // ending at index 50 lies before them.
        {"a skip that began before the period",
         historyWith(100, 7, {50, 95}),
         5,
         {{44, 1}, {4, 1}},
         4},
        {"the same over the whole archive",
         historyWith(100, 7, {50, 95}),
         6,
         {{50, 1}, {44, 1}, {4, 1}},
         4},
        {"the first appearance counts the draws before it",
         historyWith(30, 7, {0, 3, 4}),
         6,
         {{0, 2}, {2, 1}, {25, 1}},
         25},
        // The empty weeks at 2 and 3 are draws without the number.
        {"empty weeks lengthen a skip",
         historyWith(10, 7, {1, 4, 9}, {2, 3}),
         6,
         {{1, 1}, {2, 1}, {4, 1}},
         0},
        {"skips of 99 draws and more share the last counter",
         historyWith(400, 7, {99, 300}),
         6,
         {{99, 3}},
         99},
        {"a skip of 98 still has its own counter",
         historyWith(200, 7, {98, 199}),
         6,
         {{98, 1}, {99, 1}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SkippingTable table = countSkips(c.history, 7, c.period);
        EXPECT_EQ(nonZeroCounts(table), c.counts);
        EXPECT_EQ(table.runningSkip, c.runningSkip);
    }
}

TEST(SkippingTableAnalysisTest, numberNeverDrawnHasOneRunningSkipInEveryPeriod)
{
    struct Case
    {
        int draws;
        int cell;
    };
    for (const Case& c : {Case{356, 99}, Case{99, 99}, Case{60, 60}, Case{1, 1}}) {
        const DrawHistory history = historyWith(c.draws, 7, {});
        for (int period = 1; period <= 6; ++period) {
            SCOPED_TRACE(testing::Message() << c.draws << " draws, period " << period);
            const SkippingTable table = countSkips(history, 7, period);
            EXPECT_EQ(nonZeroCounts(table), (std::map<int, int>{{c.cell, 1}}));
            EXPECT_EQ(table.runningSkip, c.draws);
        }
    }
    const SkippingTable none = countSkips(DrawHistory(), 7, 6);
    EXPECT_TRUE(nonZeroCounts(none).empty());
    EXPECT_EQ(none.runningSkip, 0);
}

// The longest archive the calendar can date, where the running skip and the counters reach
// the highest values any history can give.
TEST(SkippingTableAnalysisTest, largestHistoryKeepsItsCountersRight)
{
    const int largest = DrawHistory::maximumDrawCount();
    ASSERT_EQ(largest, 4681);

    const DrawHistory never = historyWith(largest, 7, {});
    EXPECT_EQ(countSkips(never, 7, 6).runningSkip, largest);
    EXPECT_EQ(countSkips(never, 7, 6).counts[99], 1);

    std::vector<int> everyDraw(static_cast<std::size_t>(largest));
    std::iota(everyDraw.begin(), everyDraw.end(), 0);
    const DrawHistory always = historyWith(largest, 7, everyDraw);
    EXPECT_EQ(nonZeroCounts(countSkips(always, 7, 6)), (std::map<int, int>{{0, largest}}));
    EXPECT_EQ(nonZeroCounts(countSkips(always, 7, 1)), (std::map<int, int>{{0, 208}}));

    // Drawn only in the first week: the rest of the archive is one running skip.
    const DrawHistory once = historyWith(largest, 7, {0});
    EXPECT_EQ(nonZeroCounts(countSkips(once, 7, 6)), (std::map<int, int>{{0, 1}, {99, 1}}));
    EXPECT_EQ(countSkips(once, 7, 6).runningSkip, largest - 1);
    EXPECT_EQ(nonZeroCounts(countSkips(once, 7, 3)), (std::map<int, int>{{99, 1}}));
}

TEST(SkippingTableAnalysisTest, periodsLookBackOverTheirDraws)
{
    struct Case
    {
        int period;
        int draws;
        std::size_t headerLength;
    };
    const Case cases[] = {{1, 208, 28}, {2, 104, 28}, {3, 52, 30},
                          {4, 26, 28},  {5, 13, 28},  {6, 356, 25}};
    for (const Case& c : cases) {
        EXPECT_EQ(skipPeriodDraws(c.period, 356), c.draws) << c.period;
        EXPECT_EQ(skipPeriodHeader(c.period).size(), c.headerLength) << c.period;
    }
    EXPECT_EQ(skipPeriodDraws(6, 4681), 4681);
    EXPECT_EQ(skipPeriodHeader(3), "    Past Year - 52 draws      ");
    EXPECT_EQ(skipPeriodHeader(6), "  Draws since May 5, 1990");
    EXPECT_THROW(skipPeriodDraws(0, 356), std::out_of_range);
    EXPECT_THROW(skipPeriodHeader(7), std::out_of_range);
}

} // namespace
} // namespace lotto
