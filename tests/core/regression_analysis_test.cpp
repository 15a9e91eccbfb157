/*
 * Runs analyseRegression for one tested number and checks the result against the expected figures
 * in the shared cases. The tests build a history with its recent table, pass it through a fresh
 * session and compare two things: the rows marked as hits and the five period rows. Expected
 * figures are bare strings, so the row check pads them to the column widths before comparing.
 */
#include "core/regression_analysis.h"
#include "core/session_state.h"
#include "regression_cases.h"
#include "support/draw_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lotto {
namespace {

RegressionAnalysis analyseNumber(const DrawHistory& history, int number)
{
    SessionState session;
    session.testedNumber = number;
    return analyseRegression(history, session);
}

// Row j (1..5) of the chart as the analysis lays it out: its look, its texts and its line.
void expectRow(const RegressionPeriod& p, int j, const ExpectedRow& row)
{
    const RegressionPeriodLook& look = regressionPeriods[j - 1];
    EXPECT_EQ(p.label, look.label);
    EXPECT_EQ(p.colour, look.colour);
    EXPECT_EQ(p.textY, 15 * j + 3);
    EXPECT_EQ(p.firstRow, look.firstRow);

    // Padding only fills up on the left and never cuts: "0.13" gets three spaces here, while a
    // frequency of "100.00" is already wider than its 5 places and stays whole.
    EXPECT_EQ(p.regressionText, padded(row.regression, 7));
    EXPECT_EQ(p.correlationText, padded(row.correlation, 8));
    EXPECT_EQ(p.percentText, "{" + padded(row.percent, 6) + "%}");
    EXPECT_EQ(p.frequencyText, padded(row.frequency, 5) + "%");
    // A constant has no correlation: the texts then show dashes.
    EXPECT_EQ(p.correlation.has_value(), row.correlation != "--.---");

    // The left end follows the period's first row, from x = 9 for row 1 to x = 594 for row 196.
    // The right end sits at the row's base, y = 297 for j = 1 down to 161 for j = 5; a flat line
    // has lineLeftY equal to it.
    EXPECT_EQ(p.lineLeftX, 3 * look.firstRow + 6);
    EXPECT_EQ(p.lineLeftY, row.lineLeftY);
    EXPECT_EQ(p.lineRightX, 629);
    EXPECT_EQ(p.lineRightY, 365 - 34 * (j + 1));
}

void expectRows(const RegressionAnalysis& analysis, const ExpectedRows& rows)
{
    for (int j = 1; j <= 5; ++j) {
        SCOPED_TRACE(regressionPeriods[j - 1].label);
        expectRow(analysis.periods[static_cast<std::size_t>(j - 1)], j,
                  rows[static_cast<std::size_t>(j - 1)]);
    }
}

// The rows that get a mark, one per cell holding the tested number.
std::vector<int> markedRows(const RegressionAnalysis& analysis)
{
    // A row is repeated for each cell counted in it, as rowsHolding does, so the two lists compare
    // directly and a number counted twice in one draw would show up.
    std::vector<int> rows;
    for (int row = 1; row <= 208; ++row)
        for (int cell = 0; cell < analysis.hitCells[static_cast<std::size_t>(row)]; ++cell)
            rows.push_back(row);
    return rows;
}

TEST(RegressionAnalysisTest, builtInHistoryNumberOneFillsEveryRow)
{
    const DrawHistory history = withRecentTable(builtInHistory());
    const RegressionAnalysis analysis = analyseNumber(history, 1);
    EXPECT_EQ(analysis.testedNumber, 1);
    EXPECT_EQ(markedRows(analysis), rowsHolding(history, 1));
    expectRows(analysis, builtInNumberOneRows);
}

TEST(RegressionAnalysisTest, builtInHistoryNumberTwoIsNeverDrawnInThePastThreeMonths)
{
    const RegressionAnalysis analysis = analyseNumber(withRecentTable(builtInHistory()), 2);
    SCOPED_TRACE("Past 3 Months");
    expectRow(analysis.periods[4], 5, neverDrawnInThreeMonths);
}

TEST(RegressionAnalysisTest, emptyWeekHitsNoNumber)
{
    const DrawHistory history = withRecentTable(builtInHistory());
    // Row 26 of the built-in history is the week without a recorded draw.
    ASSERT_TRUE(history.recentRow(26).isEmpty());
    // Starts at 1 because an empty draw is stored as zeros, which no playable number matches.
    for (int number = 1; number <= 48; ++number)
        EXPECT_EQ(analyseNumber(history, number).hitCells[26], 0) << "number " << number;
}

TEST(RegressionAnalysisTest, smallHistoriesFillEveryRow)
{
    for (const RegressionSmallHistory& c : regressionSmallHistories()) {
        SCOPED_TRACE(c.name);
        const RegressionAnalysis analysis =
            analyseNumber(withRecentTable(historyWithHits(c.hits, c.empty)), 1);
        // hitRows leaves out hits that fall in empty weeks: with every row hit and row 26 empty,
        // 207 rows remain.
        EXPECT_EQ(markedRows(analysis), c.hitRows());
        expectRows(analysis, c.rows);
    }
}

} // namespace
} // namespace lotto
