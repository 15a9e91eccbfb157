/*
 * Runs analyseFrequency over the period held in a session and compares its title, counts, highest
 * and lowest count, pixel scale and label step with expected values. The counts are recomputed
 * from the table rows by countRows, while the other figures are the fixed ones in
 * frequency_cases.h. Each history goes through withRecentTable first, because countRows reads that
 * table.
 */
#include "core/frequency_analysis.h"
#include "core/session_state.h"
#include "frequency_cases.h"
#include "support/draw_test_support.h"

#include <gtest/gtest.h>
#include <numeric>

namespace lotto {
namespace {

SessionState sessionOver(int period)
{
    SessionState session;
    session.period = period;
    return session;
}

void expectFigures(const FrequencyAnalysis& analysis, const DrawHistory& history, int period,
                   int high, int low, int scale, int step)
{
    EXPECT_EQ(analysis.title, frequencyPeriodTitles[period]);
    // Compares the whole array, so index 0 must be 0 as well: countRows skips empty slots.
    EXPECT_EQ(analysis.counts, countRows(history, DrawHistory::periodFirstRow(period)));
    EXPECT_EQ(analysis.high, high);
    EXPECT_EQ(analysis.low, low);
    EXPECT_EQ(analysis.scale, scale);
    EXPECT_EQ(analysis.labelStep, step);
}

TEST(FrequencyAnalysisTest, BuiltInHistoryGivesEachPeriodItsFigures)
{
    const DrawHistory history = withRecentTable(builtInHistory());
    for (const FrequencyFigures& f : builtInFrequencyFigures) {
        SCOPED_TRACE(frequencyPeriodTitles[f.period]);
        expectFigures(analyseFrequency(history, sessionOver(f.period)), history, f.period, f.high,
                      f.low, f.scale, f.step);
    }
}

TEST(FrequencyAnalysisTest, EmptyWeekOfTheFourYearsAddsNoNumber)
{
    const FrequencyAnalysis analysis =
        analyseFrequency(withRecentTable(builtInHistory()), sessionOver(1));
    // 208 rows of six numbers less the six zeros of one empty week: 1248 - 6 = 1242.
    EXPECT_EQ(std::accumulate(analysis.counts.begin(), analysis.counts.end(), 0), 6 * 208 - 6);
}

TEST(FrequencyAnalysisTest, SmallHistoriesKeepTheChartInsideThePlot)
{
    for (const FrequencySmallHistory& h : frequencySmallHistories()) {
        SCOPED_TRACE(h.name);
        const DrawHistory history = withRecentTable(DrawHistory(h.draws));
        expectFigures(analyseFrequency(history, sessionOver(h.period)), history, h.period, h.high,
                      h.low, h.scale, h.step);
    }
}

} // namespace
} // namespace lotto
