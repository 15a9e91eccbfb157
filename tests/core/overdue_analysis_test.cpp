#include "core/overdue_analysis.h"
#include "overdue_cases.h"
#include "support/draw_test_support.h"

#include <gtest/gtest.h>

namespace lotto {
namespace {

TEST(OverdueAnalysisTest, builtInHistoryRatesTwelveHighestAndTwentyNineLowest)
{
    const OverdueAnalysis chart = analyseOverdue(withRecentTable(builtInHistory()));
    EXPECT_NEAR(chart.lowestScore, -3.391, 0.0005);
    EXPECT_NEAR(chart.highestScore, 0.962, 0.0005);
    EXPECT_DOUBLE_EQ(chart.overdueScore[builtInLowestNumber], 0.0);
    EXPECT_EQ(chart.low, 0.0);
    EXPECT_NEAR(chart.high, 4.353, 0.0005);
    EXPECT_EQ(chart.scale, 76);
    EXPECT_EQ(chart.barFactor, 19.0);

    for (const OverdueBar& b : builtInTallestBars)
        EXPECT_EQ(chart.barHeight[b.number], b.height) << "number " << b.number;
    EXPECT_EQ(chart.barHeight[builtInLowestNumber], 0);
    // Every other number stays at or below the third of them.
    for (int n = 1; n <= 48; ++n) {
        if (isBuiltInTallest(n))
            continue;
        EXPECT_LE(chart.barHeight[n], builtInTallestBars[2].height) << "number " << n;
    }
}

TEST(OverdueAnalysisTest, smallHistoriesKeepTheBarsInsideThePlot)
{
    for (const OverdueSmallHistory& c : overdueSmallHistories()) {
        SCOPED_TRACE(c.name);
        const OverdueAnalysis chart = analyseOverdue(withRecentTable(c.history()));
        EXPECT_EQ(chart.scale, c.scale);
        EXPECT_EQ(chart.barFactor, c.scale * 0.25);
        EXPECT_EQ(chart.low, 0.0);
        EXPECT_EQ(chart.barHeight, heightsBy(c.height));
    }
}

// Dividing by the weeks that hold numbers (103) would move the score by 1e-4, too little to
// change a bar here, so the score itself is checked.
TEST(OverdueAnalysisTest, emptyWeekCountsForNoNumberButStaysInItsBlock)
{
    const OverdueAnalysis chart = analyseOverdue(withRecentTable(historyOfRows([](int row) {
        return row <= 104 && row != 26 ? makeDraw({1, 2, 3, 4, 5, 6}) : Draw{};
    })));
    EXPECT_DOUBLE_EQ(chart.overdueScore[1], 1.875 - 103.0 / 104.0);
    EXPECT_DOUBLE_EQ(chart.overdueScore[7], 1.875);
}

TEST(OverdueScaleTest, keepsTheSpreadInsideThePlot)
{
    struct Case
    {
        double spread;
        int scale;
    };
    const Case cases[] = {
        {4.353, 76}, // the built-in history
        {331.0, 1},  // exactly the plot
        {400.0, 1},  // wider than the plot: one pixel per unit
        {0.0102, 32450},
        {0.0101, 32767}, // too fine for 16 bits
        {5.551115123125783e-17, 32767},
        {0.0, 1}, // every number rated the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "spread " << c.spread);
        EXPECT_EQ(overdueScale(c.spread), c.scale);
    }
}

} // namespace
} // namespace lotto
