/*
 * Checks the text descriptions of the windows: short facts, column headings and rows of cells that
 * a reader can hear in place of a drawing. The fixture holds the built-in history and a session
 * set to its newest draw; a test alters the session first and then asks for a description, because
 * the description is made from the session as it stands at that moment. Results are compared with
 * literal texts or with what the analysis functions return for the same history and session. The
 * literals hold for the built-in draws, so changing that data changes them too. The last tests use
 * no fixture and cover the text helpers and the entry slots directly.
 */
#include "core/draw_entry_analysis.h"
#include "core/overdue_analysis.h"
#include "core/regression_analysis.h"
#include "core/trend_graph_analysis.h"
#include "core/view_description.h"
#include "core/window_kind_table.h"
#include "data/draw_history.h"

#include <gtest/gtest.h>

namespace lotto {
namespace {

// GoogleTest builds a new fixture object for each test, so a test may change the session or the
// history without affecting the next one.
class ViewDescriptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        history.rebuildRecentTable();
        session.testedNumber = 17;
        session.period = 1;
        // Draw indices start at 0: with 356 draws the newest is 355, while selectionEnd is one
        // past it, 356. The trend graph therefore has a single draw to plot unless a test moves
        // selectedDraw back.
        session.selectedDraw = history.drawCount() - 1;
        session.selectionEnd = history.drawCount();
        session.selectedRow = DrawHistory::ringSize;
    }
    // The picks are handed over out of order on purpose of the check below: the random generator's
    // fact must list them as 1, 4, 9, 12, 30, 48.
    ViewDescription describe(ViewKind kind)
    {
        return describeView(history, session, RandomPicks{30, 4, 12, 48, 1, 9}, kind);
    }

    DrawHistory history = builtInHistory();
    SessionState session;
};

TEST_F(ViewDescriptionTest, EveryKindHasItsFactsAndTable)
{
    struct Case
    {
        ViewKind kind;
        std::size_t facts;
        std::vector<std::string> columns;
        std::size_t rows;
    };
    // The row counts follow from the data: 48 numbers, 47 partners because the tested number is
    // not paired with itself, 5 periods, 208 weeks for four years of 52, and one trend point
    // because the newest draw is selected. Kinds without a table expect no columns and no rows.
    const Case cases[] = {
        {ViewKind::none, 0, {}, 0},
        {ViewKind::frequencyAnalyzer, 1, {"Number", "Count"}, 48},
        {ViewKind::regressionAnalyzer,
         1,
         {"Period", "Correlation", "Certainty", "Regression", "Frequency", "Expected frequency"},
         5},
        {ViewKind::conjunctionAnalyzer, 2, {"Number", "Drawn with it"}, 47},
        {ViewKind::overdueChart, 0, {"Number", "Rating"}, 48},
        {ViewKind::chartDateSelect, 2, {}, 0},
        {ViewKind::patterns, 1, {"Week", "Numbers"}, 208},
        {ViewKind::entryDateSelect, 2, {}, 0},
        {ViewKind::graphDateSelect, 2, {}, 0},
        {ViewKind::skippingTable, 2, {"Skip", "Count"}, 100},
        {ViewKind::randomGenerator, 1, {}, 0},
        {ViewKind::frequencyChart, 2, {"Number", "Count"}, 48},
        {ViewKind::trendGraph, 4, {"Draw", "Level"}, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        const ViewDescription view = describe(row.kind);
        EXPECT_EQ(view.facts.size(), row.facts);
        EXPECT_EQ(view.columns, row.columns);
        // A wrong row count ends the whole test here, so the kinds after it go unchecked in that
        // run. The loop below then requires a cell for each heading, since a short row would shift
        // what is read under a column.
        ASSERT_EQ(view.rows.size(), row.rows);
        for (const std::vector<std::string>& cells : view.rows)
            EXPECT_EQ(cells.size(), row.columns.size());
    }
}

TEST_F(ViewDescriptionTest, FiguresComeFromTheAnalyses)
{
    // Expected values come from the same analysis the view should use, so this test proves that
    // each figure lands in the right row, not that the figure itself is right. Number n stands in
    // row n - 1, for example 12 in rows[11].
    const OverdueAnalysis overdue = analyseOverdue(history);
    const ViewDescription ratings = describe(ViewKind::overdueChart);
    for (int n = lowestNumber; n <= highestNumber; ++n)
        EXPECT_EQ(ratings.rows[n - 1],
                  (std::vector<std::string>{std::to_string(n), overdueRatingText(overdue, n)}));

    const RegressionAnalysis regression = analyseRegression(history, session);
    const ViewDescription trend = describe(ViewKind::regressionAnalyzer);
    EXPECT_EQ(trend.facts.front(), "Tested number: 17");
    EXPECT_EQ(trend.rows[0][0], "Past 4 Years");
    // The texts the chart draws, without the blanks that line them up.
    for (std::size_t i = 0; i < regression.periods.size(); ++i) {
        // A copy is taken because std::erase changes the string in place. Removing the blanks
        // turns a drawn "   -0.02" into "-0.02", the form the table's fourth column holds.
        std::string drawn = regression.periods[i].regressionText;
        std::erase(drawn, ' ');
        EXPECT_EQ(trend.rows[i][3], drawn);
    }

    EXPECT_EQ(describe(ViewKind::randomGenerator).facts.front(),
              "Random numbers: 1, 4, 9, 12, 30, 48");
    const ViewDescription patterns = describe(ViewKind::patterns);
    EXPECT_EQ(patterns.rows.back().front(), "Saturday February 22, 1997");
}

TEST_F(ViewDescriptionTest, TheEntryTellsItsNumbersAndWhetherTheyCanBeSaved)
{
    // The draw about to be entered has no stored entry: its index equals drawCount(), 356 here,
    // and its date is the Saturday after February 22, 1997.
    session.selectedRow = DrawHistory::newDrawRow;
    session.selectedDraw = history.drawCount();
    const ViewDescription empty = describeEntry(history, session, EntrySlots{});
    EXPECT_EQ(empty.facts, (std::vector<std::string>{"Enter New Data for: Saturday March 1, 1997",
                                                     "Numbers: no numbers yet",
                                                     "Data is INVALID and CAN'T be Saved"}));
    // Six different numbers in range make the entry valid, while the all-zero slots above make it
    // invalid. Both the numbers and the verdict must change with the slots, as the history and
    // session stay the same.
    const ViewDescription full = describeEntry(history, session, EntrySlots{3, 9, 17, 26, 38, 44});
    EXPECT_EQ(full.facts[1], "Numbers: 3, 9, 17, 26, 38, 44");
    EXPECT_EQ(full.facts[2], "Data is VALID and CAN be Saved");
}

// The figures of the built-in history that the charts draw: number 12's bar is the tallest,
// 328 pixels, 29's has none, 15's and 19's follow with 324 and 316; the axis has 33 pixels a
// rating, so the reader hears what the bars reach on the 0-to-10 axis.
TEST_F(ViewDescriptionTest, OverdueRatingsAreWhatTheBarsReachOnTheAxis)
{
    // Bar height divided by 33, to one decimal: 328 / 33 = 9.94 gives 9.9, 324 / 33 = 9.82 gives
    // 9.8, 316 / 33 = 9.58 gives 9.6, and no bar gives 0.0.
    const struct
    {
        int number;
        const char* rating;
    } cases[] = {{12, "9.9"}, {15, "9.8"}, {19, "9.6"}, {29, "0.0"}};
    const ViewDescription view = describe(ViewKind::overdueChart);
    for (const auto& c : cases)
        EXPECT_EQ(view.rows[c.number - 1],
                  (std::vector<std::string>{std::to_string(c.number), c.rating}))
            << c.number;
}

// Number 1's five rows as the chart prints them, each with the expected 12.50%.
TEST_F(ViewDescriptionTest, RegressionRowsHoldEveryFigureOfTheirLine)
{
    session.testedNumber = 1;
    // The figures can be checked against each other. Certainty is the square of the correlation:
    // -0.4629 squared is 0.2143, printed as 21.429%. A frequency is hits over draws: 15 of 104 is
    // 14.42% and 9 of 52 is 17.31%. The expected 12.50% is 6 numbers out of 48.
    const std::vector<std::vector<std::string>> rows = {
        {"Past 4 Years", "0.0242", "0.059%", "0.13", "12.50%", "12.50%"},
        {"Past 2 Years", "-0.0014", "0.000%", "-0.02", "14.42%", "12.50%"},
        {"Past Year", "-0.1439", "2.072%", "-3.63", "17.31%", "12.50%"},
        {"Past 6 Months", "-0.0962", "0.926%", "-3.42", "7.69%", "12.50%"},
        {"Past 3 Months", "-0.4629", "21.429%", "-32.97", "7.69%", "12.50%"},
    };
    const ViewDescription view = describe(ViewKind::regressionAnalyzer);
    EXPECT_EQ(view.facts, (std::vector<std::string>{"Tested number: 1"}));
    EXPECT_EQ(view.rows, rows);
}

TEST_F(ViewDescriptionTest, TheSummaryLeadsWithWhatTheWindowLeadsWith)
{
    struct Case
    {
        ViewKind kind;
        int period;
        int selectedDraw;
        std::vector<std::string> leading;
    };
    // The two charts count from opposite ends. The frequency chart runs from the first draw up to
    // the selected one, so index 0 gives 1 draw and 355 gives 356; the trend graph runs from the
    // selected draw to the newest, so the same indices give 356 and 1. Period 6 covers the whole
    // history, not a recent span.
    const Case cases[] = {
        {ViewKind::skippingTable, 1, 355, {"Past 4 Years - 208 draws", "Tested number: 17"}},
        {ViewKind::skippingTable, 3, 355, {"Past Year - 52 draws", "Tested number: 17"}},
        {ViewKind::skippingTable, 6, 355, {"356 Draws since May 5, 1990", "Tested number: 17"}},
        {ViewKind::frequencyAnalyzer, 2, 355, {"Past 2 Years (104 Draws)"}},
        {ViewKind::conjunctionAnalyzer, 5, 355, {"Past 3 Months - 13 Draws"}},
        {ViewKind::frequencyChart,
         1,
         0,
         {"From: Saturday May 5, 1990", "To: Saturday May 5, 1990 (1 Draw)"}},
        {ViewKind::frequencyChart,
         1,
         355,
         {"From: Saturday May 5, 1990", "To: Saturday February 22, 1997 (356 Draws)"}},
        {ViewKind::trendGraph,
         1,
         0,
         {"356 Draws", "From: Saturday May 5, 1990", "To: Saturday February 22, 1997",
          "Tested number: 17"}},
        {ViewKind::trendGraph,
         1,
         355,
         {"1 Draw", "From: Saturday February 22, 1997", "To: Saturday February 22, 1997",
          "Tested number: 17"}},
        {ViewKind::chartDateSelect,
         1,
         355,
         {"Selected draw: Saturday February 22, 1997", "Numbers: 10, 16, 27, 30, 37, 47"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kindInfo(c.kind).title) + " " + std::to_string(c.period) + " " +
                     std::to_string(c.selectedDraw));
        session.period = c.period;
        session.selectedDraw = c.selectedDraw;
        const ViewDescription view = describe(c.kind);
        // Facts beyond the leading ones are allowed, but fewer are not: the range built below
        // would run past the end of the vector, so this has to stop the test first.
        ASSERT_GE(view.facts.size(), c.leading.size());
        EXPECT_EQ(std::vector<std::string>(view.facts.begin(),
                                           view.facts.begin() + std::ptrdiff_t(c.leading.size())),
                  c.leading);
    }
}

// The curve climbs 7 pixels for a draw holding the number and sinks 1 for any other, and the
// grid's lines stand 18 pixels apart: a row per plotted draw, with its date and its height.
TEST_F(ViewDescriptionTest, TheTrendGraphsLineIsATableOfItsPoints)
{
    session.selectedDraw = 0;
    const Draw& first = history.drawAt(0);
    // Finds the smallest number missing from the first draw. A draw holds six numbers, so the
    // search ends after six steps at most.
    int absent = lowestNumber;
    while (first.contains(absent))
        ++absent;
    // One draw into the curve, a hit stands at 7 / 18 = 0.39, read as 0.4, and a miss at -1 / 18 =
    // -0.06, read as -0.1.
    const struct
    {
        int number;
        const char* firstLevel;
    } cases[] = {{first.numbers[0], "0.4"}, {absent, "-0.1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        session.testedNumber = c.number;
        const ViewDescription view = describe(ViewKind::trendGraph);
        ASSERT_EQ(view.rows.size(), 356u);
        EXPECT_EQ(view.rows.front(),
                  (std::vector<std::string>{"Saturday May 5, 1990", c.firstLevel}));
        EXPECT_EQ(view.rows.back().front(), "Saturday February 22, 1997");
        // Every row reads the point the graph draws for its draw.
        const TrendGraphAnalysis graph = analyseTrendGraph(history, session);
        // Row k matches curve point k + 1, because curve[0] is the starting point before a draw
        // has moved the line. The analysis is made after testedNumber is set, so both sides follow
        // the same number.
        for (std::size_t k = 0; k < view.rows.size(); ++k)
            EXPECT_EQ(view.rows[k][1], trendLevelText(graph.curve[k + 1])) << k;
    }
}

TEST_F(ViewDescriptionTest, TheNextSaturdayHasNoNumbersYet)
{
    session.selectedRow = DrawHistory::newDrawRow;
    session.selectedDraw = history.drawCount();
    EXPECT_EQ(describe(ViewKind::entryDateSelect).facts,
              (std::vector<std::string>{"Selected draw: Saturday March 1, 1997",
                                        "Numbers: no numbers yet"}));
}

// Row 26 of the built-in RecentTable is a week stored without numbers.
TEST_F(ViewDescriptionTest, PatternsReadEachWeekWithoutItsPaddingAndAnEmptyWeekAsSuch)
{
    const ViewDescription view = describe(ViewKind::patterns);
    ASSERT_EQ(view.rows.size(), 208u);
    // Rows are indexed from 0, so the 26th week is rows[25]. It keeps its place in the table with
    // a phrase instead of numbers, and the count of 208 stays whole.
    EXPECT_EQ(view.rows[25][1], "no numbers yet");
    for (const std::vector<std::string>& row : view.rows)
        EXPECT_EQ(row[0].find("  "), std::string::npos) << row[0];
}

TEST(TrendLevelText, ReadsAPointOnTheGraphsScale)
{
    // Level 0 lies at y = 220 and y grows downwards, so the level is (220 - y) / 18: 202 gives
    // 1.0, 58 gives 162 / 18 = 9.0, and 382 gives -9.0.
    const struct
    {
        int y;
        const char* level;
    } cases[] = {{220, "0.0"}, {213, "0.4"},  {221, "-0.1"}, {202, "1.0"},
                 {58, "9.0"},  {382, "-9.0"}, {40, "10.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(trendLevelText(TrendPoint{100, c.y}), c.level) << c.y;
}

TEST(EntryDescription, AnEmptySlotIsNoneAndNoNumberAtAllIsSaid)
{
    SessionState session;
    const DrawHistory history = builtInHistory();
    session.selectedDraw = history.drawCount();
    // Zero marks an empty slot. As soon as one slot is filled, the empty ones are read out as
    // "none" in their places; with all six empty, a single phrase replaces the list.
    const struct
    {
        EntrySlots slots;
        const char* numbers;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, "Numbers: no numbers yet"},
        {{0, 0, 0, 0, 0, 7}, "Numbers: none, none, none, none, none, 7"},
        {{0, 3, 9, 17, 26, 38}, "Numbers: none, 3, 9, 17, 26, 38"},
        {{3, 9, 17, 26, 38, 44}, "Numbers: 3, 9, 17, 26, 38, 44"},
    };
    // at(1) throws if the numbers fact is missing, which fails the test instead of reading past
    // the vector.
    for (const auto& c : cases)
        EXPECT_EQ(describeEntry(history, session, c.slots).facts.at(1), c.numbers) << c.numbers;
}

TEST(ReadableFigure, DropsTheBracesAndBlanksAroundAFigure)
{
    // The dashes of "{--.---%}" must survive: they stand in the place of a figure, and removing
    // more than braces and blanks would lose them.
    const struct
    {
        const char* drawn;
        const char* read;
    } cases[] = {
        {"{ 0.059%}", "0.059%"}, {"{12.50%}", "12.50%"}, {"{--.---%}", "--.---%"},
        {"   -0.02", "-0.02"},   {" 7.69%", "7.69%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readableFigure(c.drawn), c.read) << '"' << c.drawn << '"';
}

TEST(ReadableText, DropsTheBlanksThatLineTextsUp)
{
    // Blanks at the ends go, and a run inside shrinks to one, so words stay apart. A text of
    // blanks alone becomes empty.
    const struct
    {
        const char* drawn;
        const char* read;
    } cases[] = {
        {"  Saturday  May 5,  1990  ", "Saturday May 5, 1990"},
        {" 23 ", "23"},
        {"Past 4 Years", "Past 4 Years"},
        {"     ", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readableText(c.drawn), c.read) << '"' << c.drawn << '"';
}

} // namespace
} // namespace lotto
