/*
 * Checks the analysis of one tested number against separate counts and tables of expected figures:
 * how often it was drawn, how often the other numbers came with it, and the scale and labels of
 * the chart. A session with a period and a tested number goes into analyseConjunction together
 * with a history that has passed through withRecentTable. expectFigures then compares the result
 * with countPairs over the same period. The last test first turns a click into a tested number and
 * then analyses that number.
 */
#include "conjunction_cases.h"
#include "core/conjunction_analysis.h"
#include "core/session_state.h"
#include "support/draw_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lotto {
namespace {

SessionState sessionOver(int period, int tested)
{
    SessionState session;
    session.period = period;
    session.testedNumber = tested;
    return session;
}

// The pair counts of the numbers 1..48, as countPairs has them.
std::array<int, 49> otherNumbersCounts(const ConjunctionAnalysis& analysis)
{
    // The array is indexed by the number itself, hence 49 entries for 1 to 48. Slot 0 belongs to
    // no number and is cleared in a copy, so that whatever the analysis keeps there does not
    // disturb the comparison.
    std::array<int, 49> counts = analysis.pairCounts;
    counts[0] = 0;
    return counts;
}

struct Figures
{
    int drawn;
    int high;
    int low;
    // The height of one count in the chart. At 45, seven counts reach 315; a chart whose highest
    // count is 1 uses 317 for it.
    int scale;
    int step;
};

// The period must be the one the session was analysed with, since it selects both the expected
// title and the first row of the separate count.
void expectFigures(const ConjunctionAnalysis& analysis, const DrawHistory& history, int period,
                   int tested, const Figures& f)
{
    EXPECT_EQ(analysis.testedNumber, tested);
    EXPECT_EQ(analysis.title, conjunctionPeriodTitles[period]);
    EXPECT_EQ(otherNumbersCounts(analysis),
              countPairs(history, DrawHistory::periodFirstRow(period), tested).counts);
    EXPECT_EQ(analysis.drawnCount, f.drawn);
    EXPECT_EQ(analysis.high, f.high);
    EXPECT_EQ(analysis.low, f.low);
    EXPECT_EQ(analysis.scale, f.scale);
    EXPECT_EQ(analysis.labelStep, f.step);
}

TEST(ConjunctionAnalysisTest, BuiltInHistoryFiguresOfNumberOneOverEachPeriod)
{
    const DrawHistory history = withRecentTable(builtInHistory());
    for (const ConjunctionFigures& f : builtInConjunctionFigures) {
        SCOPED_TRACE(conjunctionPeriodTitles[f.period]);
        expectFigures(analyseConjunction(history, sessionOver(f.period, 1)), history, f.period, 1,
                      {f.drawn, f.high, f.low, f.scale, 1});
    }
}

TEST(ConjunctionAnalysisTest, FourYearScaleOfNumberOneIsLabelledOneToSeven)
{
    const ConjunctionAnalysis analysis =
        analyseConjunction(withRecentTable(builtInHistory()), sessionOver(1, 1));
    std::vector<ConjunctionScaleLabel> labels;
    // The labels stand 45 apart, from 45 for "  1" to 315 for "  7", with the text right-aligned
    // in three places.
    for (int count = 1; count <= 7; ++count)
        labels.push_back({45 * count, rightAligned(count, 3)});
    // An ASSERT, because the loop below indexes both lists with the same i and must not run when
    // their lengths differ.
    ASSERT_EQ(analysis.scaleLabels.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i].text);
        EXPECT_EQ(analysis.scaleLabels[i].height, labels[i].height);
        EXPECT_EQ(analysis.scaleLabels[i].text, labels[i].text);
    }
    EXPECT_EQ(analysis.lowText, "  0");
    EXPECT_EQ(analysis.testedText, " 1");
    EXPECT_EQ(analysis.drawnText, " 26");
    EXPECT_EQ(analysis.timesWord, "Times");
}

TEST(ConjunctionAnalysisTest, NumberMissingFromThePeriodGetsTheOneCountScale)
{
    const DrawHistory history = withRecentTable(builtInHistory());
    const int missing = numberMissingFromThreeMonths(history);
    // 0 is not one of the numbers 1 to 48, so there would be nothing to analyse.
    ASSERT_NE(missing, 0);

    const ConjunctionAnalysis analysis = analyseConjunction(history, sessionOver(5, missing));
    // Nothing was drawn, yet the high figure is 1 and not 0. The scale then has a single count at
    // 317, which is the one label checked below.
    expectFigures(analysis, history, 5, missing, {0, 1, 0, 317, 1});
    ASSERT_EQ(analysis.scaleLabels.size(), 1u);
    EXPECT_EQ(analysis.scaleLabels[0].height, 317);
    EXPECT_EQ(analysis.scaleLabels[0].text, "  1");
    EXPECT_EQ(analysis.drawnText, "  0");
    EXPECT_EQ(analysis.timesWord, "Times");
}

TEST(ConjunctionAnalysisTest, SmallHistoriesKeepTheChartInsideThePlot)
{
    for (const ConjunctionSmallHistory& h : conjunctionSmallHistories()) {
        SCOPED_TRACE(h.name);
        const DrawHistory history = withRecentTable(DrawHistory(h.draws));
        expectFigures(analyseConjunction(history, sessionOver(h.period, h.tested)), history,
                      h.period, h.tested, {h.drawn, h.high, h.low, h.scale, h.step});
    }
}

// The window decides which clicks fall into the band; a pick it keeps chooses the number of its
// column, and without one the session's tested number stays.
TEST(ConjunctionAnalysisTest, PendingPickChoosesTheNumberOfItsColumn)
{
    const DrawHistory history = withRecentTable(builtInHistory());
    for (const ConjunctionClick& c : conjunctionClicks) {
        SCOPED_TRACE(::testing::Message() << "click at (" << c.x << "," << c.y << ")");
        // A click outside the band becomes noPick, for which pickedNumber returns the number
        // tested before the click. The table expects that number for such clicks.
        const int pickX = c.accepted ? c.x : noPick;
        if (c.accepted) {
            EXPECT_EQ(numberAtPick(pickX), c.tested);
        }
        const int tested = pickedNumber(pickX, testedBeforeClick);
        EXPECT_EQ(tested, c.tested);
        const ConjunctionAnalysis analysis = analyseConjunction(history, sessionOver(1, tested));
        EXPECT_EQ(analysis.testedNumber, c.tested);
        // Period 1 in the session and first row 1 here must cover the same draws for the two
        // counts to agree.
        EXPECT_EQ(analysis.drawnCount, countPairs(history, 1, c.tested).drawn);
        EXPECT_EQ(analysis.testedText, rightAligned(c.tested, 2));
    }
}

} // namespace
} // namespace lotto
