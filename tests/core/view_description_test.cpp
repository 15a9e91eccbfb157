#include "core/draw_entry_analysis.h"
#include "core/overdue_analysis.h"
#include "core/regression_analysis.h"
#include "core/view_description.h"
#include "data/draw_history.h"

#include <gtest/gtest.h>

namespace lotto {
namespace {

class ViewDescriptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        history.rebuildRecentTable();
        session.testedNumber = 17;
        session.period = 1;
        session.selectedDraw = history.drawCount() - 1;
        session.selectionEnd = history.drawCount();
        session.selectedRow = DrawHistory::ringSize;
    }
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
    const Case cases[] = {
        {ViewKind::none, 0, {}, 0},
        {ViewKind::frequencyAnalyzer, 1, {"Number", "Count"}, 48},
        {ViewKind::regressionAnalyzer,
         1,
         {"Period", "Correlation", "Certainty", "Regression", "Frequency"},
         5},
        {ViewKind::conjunctionAnalyzer, 2, {"Number", "Drawn with it"}, 47},
        {ViewKind::overdueChart, 0, {"Number", "Rating"}, 48},
        {ViewKind::chartDateSelect, 2, {}, 0},
        {ViewKind::patterns, 1, {"Week", "Numbers"}, 208},
        {ViewKind::entryDateSelect, 2, {}, 0},
        {ViewKind::graphDateSelect, 2, {}, 0},
        {ViewKind::skippingTable, 2, {"Skip", "Count"}, 100},
        {ViewKind::randomGenerator, 1, {}, 0},
        {ViewKind::frequencyChart, 1, {"Number", "Count"}, 48},
        {ViewKind::trendGraph, 4, {}, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        const ViewDescription view = describe(row.kind);
        EXPECT_EQ(view.facts.size(), row.facts);
        EXPECT_EQ(view.columns, row.columns);
        ASSERT_EQ(view.rows.size(), row.rows);
        for (const std::vector<std::string>& cells : view.rows)
            EXPECT_EQ(cells.size(), row.columns.size());
    }
}

TEST_F(ViewDescriptionTest, FiguresComeFromTheAnalyses)
{
    const OverdueAnalysis overdue = analyseOverdue(history);
    const ViewDescription ratings = describe(ViewKind::overdueChart);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", overdue.overdueScore[5]);
    EXPECT_EQ(ratings.rows[4], (std::vector<std::string>{"5", text}));

    const RegressionAnalysis regression = analyseRegression(history, session);
    const ViewDescription trend = describe(ViewKind::regressionAnalyzer);
    EXPECT_EQ(trend.facts.front(), "Tested number: 17");
    EXPECT_EQ(trend.rows[0][0], "Past 4 Years");
    // The texts the chart draws, without the blanks that line them up.
    for (std::size_t i = 0; i < regression.periods.size(); ++i) {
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
    session.selectedRow = DrawHistory::newDrawRow;
    session.selectedDraw = history.drawCount();
    const ViewDescription empty = describeEntry(history, session, EntrySlots{});
    EXPECT_EQ(empty.facts, (std::vector<std::string>{"Enter New Data for: Saturday March 1, 1997",
                                                     "Numbers: 0, 0, 0, 0, 0, 0",
                                                     "Data is INVALID and CAN'T be Saved"}));
    const ViewDescription full = describeEntry(history, session, EntrySlots{3, 9, 17, 26, 38, 44});
    EXPECT_EQ(full.facts[1], "Numbers: 3, 9, 17, 26, 38, 44");
    EXPECT_EQ(full.facts[2], "Data is VALID and CAN be Saved");
}

TEST(ReadableText, DropsTheBlanksThatLineTextsUp)
{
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
