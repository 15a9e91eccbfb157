/*
 * Checks the numbers behind the frequency chart: the range of counts, the scale, the marks beside
 * the bars and the bars themselves. Each test builds a DrawHistory, names the last draw to count
 * through upTo, and compares what analyseFrequencyChart returns with worked values. One geometry
 * runs through them: a bar is (count - minimum) x scale pixels high, cut to a whole pixel, and its
 * top stands at 355 - height, or at 356 when the height is 0. The tests share no state, so their
 * order does not matter.
 */
#include "core/frequency_chart_analysis.h"
#include "core/session_state.h"
#include "data/draw_history.h"
#include "support/draw_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace lotto {
namespace {

// The index counts from 0 and is included, so upTo(355) covers 356 draws. The other session fields
// keep their defaults.
SessionState upTo(int draw)
{
    SessionState session;
    session.selectedDraw = draw;
    return session;
}

// How often each number stands in archive entries 0..last, counted straight from the draws.
std::array<int, 49> countUpTo(const DrawHistory& history, int last)
{
    // Slot 0 stays 0, so that a number is its own index. As last is included, it must be the index
    // of an existing draw.
    std::array<int, 49> counts{};
    for (int i = 0; i <= last; ++i)
        for (int n = 1; n <= 48; ++n)
            counts[n] += history.drawAt(i).contains(n) ? 1 : 0;
    return counts;
}

TEST(FrequencyChartAnalysis, FirstDrawAloneGivesOneLabelledMarkSixBarsAndFortyTwoStubs)
{
    const DrawHistory history = builtInHistory();
    const FrequencyChartAnalysis chart = analyseFrequencyChart(history, upTo(0));

    EXPECT_EQ(chart.minimum, 0);
    EXPECT_EQ(chart.maximum, 1);
    // The counts run from 0 to 1, so one count takes the full 331 pixels.
    EXPECT_DOUBLE_EQ(chart.scale, 331.0);
    EXPECT_EQ(chart.labelStep, 1);
    // ASSERT stops the test here if there is no mark, before marks[0] is read.
    ASSERT_EQ(chart.marks.size(), 1u);
    EXPECT_EQ(chart.marks[0].height, 331);
    EXPECT_TRUE(chart.marks[0].labelled);
    EXPECT_EQ(chart.marks[0].label, "   1");
    EXPECT_EQ(chart.minimumText, "   0");
    EXPECT_EQ(chart.toText, "Saturday May  5, 1990         (1 Draw)");
    for (int n = 1; n <= 48; ++n) {
        SCOPED_TRACE(n);
        const bool drawn = history.drawAt(0).contains(n);
        EXPECT_EQ(chart.bars[n].x, 12 * n + 49);
        // A drawn number has height 331 and top 355 - 331 = 24; the other 42 have height 0 and get
        // the stub at 356.
        EXPECT_EQ(chart.bars[n].top, drawn ? 24 : 356);
        EXPECT_EQ(chart.bars[n].guide, drawn);
    }
}

TEST(FrequencyChartAnalysis, WholeBuiltInHistoryStretchesThirtyOneToFiftySix)
{
    const DrawHistory history = builtInHistory();
    const FrequencyChartAnalysis chart = analyseFrequencyChart(history, upTo(355));
    const auto counts = countUpTo(history, 355);

    EXPECT_EQ(chart.minimum, 31);
    EXPECT_EQ(chart.maximum, 56);
    EXPECT_DOUBLE_EQ(chart.scale, 331.0 / 25);
    EXPECT_EQ(chart.labelStep, 2);
    EXPECT_EQ(chart.toText, "Saturday February 22, 1997    (356 Draws)");
    // 32 to 56 have marks; 57 would stand at 344, into the title, and is left out.
    ASSERT_EQ(chart.marks.size(), 25u);
    EXPECT_EQ(chart.marks.front().height, 13);
    EXPECT_EQ(chart.marks.front().label, "  32");
    // This mark stands for 33, which is no multiple of the label step 2.
    EXPECT_FALSE(chart.marks[1].labelled);
    EXPECT_EQ(chart.marks[4].height, 66); // 5 x 13.24 = 66.2
    EXPECT_EQ(chart.marks.back().height, 331);
    EXPECT_EQ(chart.marks.back().count, 56);
    EXPECT_EQ(chart.marks.back().label, "  56");
    for (int n = 1; n <= 48; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(chart.counts[n], counts[n]);
        // Worked out from the independent tally: a count of 40 gives 9 x 13.24 = 119.16, so height
        // 119 and top 236. The minimum, 31, gives height 0 and so the stub.
        const int height = static_cast<int>((counts[n] - 31) * 13.24);
        EXPECT_EQ(chart.bars[n].top, height == 0 ? 356 : 355 - height);
    }
}

// An empty week still takes its place in the calendar: it counts among the draws and moves the
// closing date on by a week, but adds to no number's count.
TEST(FrequencyChartAnalysis, EmptyWeekAddsNothingToTheNumbers)
{
    const Draw first = makeDraw({1, 2, 3, 4, 5, 6});
    const Draw later = makeDraw({4, 5, 6, 7, 8, 9});
    const DrawHistory withEmpty({first, Draw{}, later});
    const DrawHistory without({first, later});

    const FrequencyChartAnalysis a = analyseFrequencyChart(withEmpty, upTo(2));
    const FrequencyChartAnalysis b = analyseFrequencyChart(without, upTo(1));
    // Both comparisons start at slot 1, so they leave open what slot 0 holds. The sum of 12 is two
    // draws of six numbers.
    EXPECT_TRUE(std::equal(a.counts.begin() + 1, a.counts.end(), b.counts.begin() + 1));
    EXPECT_EQ(std::accumulate(a.counts.begin() + 1, a.counts.end(), 0), 12);
    EXPECT_EQ(a.toText, "Saturday May 19, 1990         (3 Draws)");
}

TEST(FrequencyChartAnalysis, SpreadBeyondTheFloorKeepsTheScaleAtOneTenth)
{
    // 3 400 draws of the same six numbers: a spread of 3 400, so 331 / 3 400 < 0.1.
    const DrawHistory history(std::vector<Draw>(3400, makeDraw({1, 2, 3, 4, 5, 6})));
    const FrequencyChartAnalysis chart = analyseFrequencyChart(history, upTo(3399));

    EXPECT_DOUBLE_EQ(chart.scale, 0.1);
    EXPECT_EQ(chart.labelStep, 161);
    // The tallest bars reach 340 pixels above the base line, above the usual 331.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(chart.bars[n].top, 15);
    EXPECT_EQ(chart.bars[7].top, 356);
    // Ten values share each pixel row; only multiples of 161 carry a label.
    const auto labelled = std::count_if(chart.marks.begin(), chart.marks.end(),
                                        [](const BarScaleMark& m) { return m.labelled; });
    EXPECT_EQ(labelled, 20); // 161 .. 3 220, all below 335 pixels
    for (const BarScaleMark& mark : chart.marks) {
        EXPECT_LT(mark.height, 335);
        EXPECT_EQ(mark.labelled, mark.count % 161 == 0);
    }
    // Cut to whole pixels, count x 0.1 stays below 335 up to count 3349, which gives 3349 marks;
    // the tolerance leaves room for rounding at the edge.
    EXPECT_NEAR(static_cast<double>(chart.marks.size()), 3350.0, 10.0);
}

TEST(FrequencyChartAnalysis, EqualCountsChartAsTheFrequencyAnalyzerDoes)
{
    // Every number once: no spread, so one count spans the whole plot and every bar is a stub.
    std::vector<Draw> draws;
    for (int first = 1; first <= 48; first += 6)
        draws.push_back(makeDraw({first, first + 1, first + 2, first + 3, first + 4, first + 5}));
    const FrequencyChartAnalysis chart = analyseFrequencyChart(DrawHistory(draws), upTo(7));

    EXPECT_EQ(chart.minimum, 1);
    EXPECT_EQ(chart.maximum, 1);
    EXPECT_DOUBLE_EQ(chart.scale, 331.0);
    EXPECT_EQ(chart.labelStep, 1);
    ASSERT_EQ(chart.marks.size(), 1u);
    // The only mark belongs to the count one above the minimum, 2, although no number reached it.
    EXPECT_EQ(chart.marks[0].label, "   2");
    for (int n = 1; n <= 48; ++n) {
        EXPECT_EQ(chart.bars[n].top, 356);
        // Each number was drawn once, yet none has a guide: a bar that does not rise above the
        // minimum gets none.
        EXPECT_FALSE(chart.bars[n].guide);
    }
}

} // namespace
} // namespace lotto
