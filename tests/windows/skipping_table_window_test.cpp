// The Skipping Habit Table opened from its main window button and driven by its buttons and
// menu items: the grid drawn by paint, the table redrawn in place by every change of number or
// period.
#include "core/command_ids.h"
#include "core/skipping_table_analysis.h"
#include "support/canvas_assert.h"
#include "support/draw_test_support.h"
#include "support/program_fixture.h"
#include "windows/skipping_table_window.h"

#include <QImage>
#include <map>
#include <string>
#include <vector>

namespace lotto {
namespace {

constexpr int openButton = cmd::openSkippingTable;
constexpr int numberDownButton = cmd::numberDown;
constexpr int numberUpButton = cmd::numberUp;
constexpr int exitButton = cmd::exitFirstLevel;
constexpr int sinceFirstDrawItem = cmd::timePeriodLast;
// The "Time Period" item of period 1..6.
constexpr int periodItem(int period)
{
    return cmd::timePeriodFirst + period - 1;
}

// The skip counts that are not 0, by skip length.
using Counts = std::map<int, int>;

const Counts numberOneFourYears{{0, 4}, {1, 4},  {2, 4},  {4, 1},  {5, 1},  {6, 1},  {7, 2},
                                {8, 2}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {18, 1}, {21, 3}};

Counts countsOf(const SkippingTable& table)
{
    Counts counts;
    for (int k = 0; k < skipCounterCount; ++k)
        if (const int count = table.counts[static_cast<std::size_t>(k)]; count > 0)
            counts[k] = count;
    return counts;
}

// The period headers as the user reads them, blanks included.
const char* const headers[] = {
    "  Past 4 Years - 208 draws  ",   "  Past 2 Years - 104 draws  ",
    "    Past Year - 52 draws      ", "  Past 6 Months - 26 draws  ",
    "  Past 3 Months - 13 draws  ",   "  Draws since May 5, 1990",
};

std::vector<CanvasCall> expectedGrid()
{
    using namespace colours;
    std::vector<CanvasCall> calls{backColourCall(lightGrey), frameCall(1, 1, 636, 438, 3, red)};
    for (int k = 0; k <= 9; ++k) {
        // No text colour is set before the headers: they are black.
        calls.push_back(textCall(40 * k + 156, 40, std::to_string(k), black));
        if (k == 0)
            continue;
        calls.push_back(textCall(111, 30 * k + 70, std::to_string(10 * k), black));
        calls.push_back(lineCall(102, 30 * k + 63, 536, 30 * k + 63, PenStyle::solid, 2, blue));
        calls.push_back(lineCall(40 * k + 139, 36, 40 * k + 139, 360, PenStyle::solid, 2, blue));
    }
    for (const auto& [x1, y1, x2, y2] :
         {std::array{98, 32, 539, 32}, std::array{98, 62, 539, 62}, std::array{98, 363, 539, 363},
          std::array{98, 35, 98, 363}, std::array{138, 35, 138, 363},
          std::array{539, 35, 539, 363}})
        calls.push_back(lineCall(x1, y1, x2, y2, PenStyle::solid, 5, red));
    calls.push_back(textColourCall(darkBlue));
    calls.push_back(textCall(500, 7, "Tested Number:", darkBlue));
    return calls;
}

// What the refresh draws: the tested number, the hundred cells (cleared, and the count where
// it is above 0) and the header, with the draw count in front of period 6's.
std::vector<CanvasCall> expectedTable(int number, int period, const Counts& counts, int drawCount)
{
    using namespace colours;
    std::vector<CanvasCall> calls{backColourCall(lightGrey), textColourCall(yellow),
                                  textCall(610, 7, rightAligned(number, 2) + "  ", yellow),
                                  textColourCall(purple)};
    for (int t = 0; t <= 9; ++t) {
        for (int u = 0; u <= 9; ++u) {
            calls.push_back(
                boxCall(40 * u + 141, 30 * t + 70, 40 * u + 177, 30 * t + 86, 1, lightGrey));
            const auto count = counts.find(10 * t + u);
            if (count == counts.end())
                continue;
            if (count->second > 999)
                calls.push_back(
                    textCall(40 * u + 141, 30 * t + 70, std::to_string(count->second), purple));
            else
                calls.push_back(
                    textCall(40 * u + 147, 30 * t + 70, rightAligned(count->second, 3), purple));
        }
    }
    calls.push_back(textColourCall(blue));
    calls.push_back(textCall(200, 7, std::string(10, ' '), blue));
    calls.push_back(textCall(240, 7, headers[period - 1], blue));
    if (period == 6) {
        calls.push_back(textColourCall(yellow));
        calls.push_back(textCall(200, 7, std::to_string(drawCount), yellow));
    }
    return calls;
}

std::vector<CanvasCall> concatCalls(std::vector<CanvasCall> first,
                                    const std::vector<CanvasCall>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class SkippingTableTest : public testing::ProgramFixture
{
protected:
    void open()
    {
        click(openButton);
        ASSERT_EQ(session().activeView, ViewKind::skippingTable);
    }
    std::vector<CanvasCall> tableNow()
    {
        return expectedTable(
            session().testedNumber, session().period,
            countsOf(countSkips(state.history, session().testedNumber, session().period)),
            state.history.drawCount());
    }
};

TEST_F(SkippingTableTest, openingDrawsTheGridAndTheFourYearTableOfNumberOne)
{
    open();
    EXPECT_EQ(session().period, 1);
    EXPECT_EQ(session().testedNumber, 1);
    record();
    innermost().requestRepaint();
    settle();
    EXPECT_CALLS(concatCalls(expectedGrid(), expectedTable(1, 1, numberOneFourYears, 356)),
                 recorder.calls());
}

// Each change of number or period redraws the table alone, at once: no repaint is asked for
// and no line of the grid is drawn again.
TEST_F(SkippingTableTest, numberAndPeriodChangesRedrawOnlyTheTable)
{
    struct Case
    {
        const char* name;
        int startNumber;
        bool isButton;
        int id;
        int number;
        int period;
        Counts figures; // the counts the built-in history is known to give, where quoted
    };
    const Case cases[] = {
        {"Number DN at 1", 1, true, numberDownButton, 48, 1, {}},
        {"Number UP at 48", 48, true, numberUpButton, 1, 1, numberOneFourYears},
        {"Number UP at 1", 1, true, numberUpButton, 2, 1, {}},
        {"number item 617", 1, false, cmd::numberToTestBase + 17, 17, 1, {}},
        {"Past 3 Months with number 2", 2, false, periodItem(5), 2, 5, {{13, 1}}},
        {"Past Year", 2, false, periodItem(3), 2, 3, {}},
        {"Since May 5, 1990 with number 12", 12, false, sinceFirstDrawItem, 12, 6, {}},
        {"back to Past 4 Years", 1, false, periodItem(1), 1, 1, numberOneFourYears},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session().testedNumber = c.startNumber;
        record();
        if (c.isButton)
            click(c.id);
        else
            ASSERT_TRUE(chooseMenu(c.id));
        EXPECT_EQ(session().testedNumber, c.number);
        EXPECT_EQ(session().period, c.period);
        EXPECT_FALSE(innermost().repaintPending());
        EXPECT_CALLS(tableNow(), recorder.calls());
        if (!c.figures.empty()) {
            EXPECT_CALLS(expectedTable(c.number, c.period, c.figures, 356), recorder.calls());
        }
    }
    // Number 12 came up on May 5, 1990 and again six times right after a draw holding it.
    session().testedNumber = 11;
    chooseMenu(sinceFirstDrawItem);
    record();
    click(numberUpButton);
    EXPECT_CONTAINS_CALLS((std::vector<CanvasCall>{
                              boxCall(141, 70, 177, 86, 1, colours::lightGrey),
                              textCall(147, 70, "  6", colours::purple),
                          }),
                          recorder.calls());
    EXPECT_CONTAINS_CALLS((std::vector<CanvasCall>{
                              textCall(240, 7, "  Draws since May 5, 1990", colours::blue),
                              textColourCall(colours::yellow),
                              textCall(200, 7, "356", colours::yellow),
                          }),
                          recorder.calls());
}

TEST_F(SkippingTableTest, headersKeepTheirBlanks)
{
    const std::size_t lengths[] = {28, 28, 30, 28, 28, 25};
    open();
    for (int period = 1; period <= 6; ++period) {
        SCOPED_TRACE(period);
        record();
        ASSERT_TRUE(chooseMenu(100 + period));
        EXPECT_CONTAINS_CALLS(
            (std::vector<CanvasCall>{textCall(200, 7, "          ", colours::blue),
                                     textCall(240, 7, headers[period - 1], colours::blue)}),
            recorder.calls());
        EXPECT_EQ(std::string(headers[period - 1]).size(), lengths[period - 1]);
    }
}

TEST_F(SkippingTableTest, opensWithTheNumberTheLastWindowLeftAndTheFourYears)
{
    click(cmd::openRegressionAnalyzer);
    click(numberUpButton);
    click(numberUpButton);
    click(exitButton);
    open();
    chooseMenu(sinceFirstDrawItem);
    click(exitButton);
    open();
    EXPECT_EQ(session().testedNumber, 3);
    EXPECT_EQ(session().period, 1);
    record();
    innermost().paintAll();
    EXPECT_CONTAINS_CALLS(tableNow(), recorder.calls());
    EXPECT_CONTAINS_CALLS({textCall(610, 7, " 3  ", colours::yellow)}, recorder.calls());
}

// The longest archive the calendar can date, with 7 in every draw: every skip is 0, and the
// count keeps its four digits rather than show three of them.
TEST_F(SkippingTableTest, largestHistoryShowsItsDrawCountAndFourDigitCounts)
{
    std::vector<Draw> draws = generatedDraws(DrawHistory::maximumDrawCount());
    for (Draw& draw : draws)
        draw.numbers[0] = 7; // 1..8 in the first place: 7 takes it in every draw
    restartWith(DrawHistory(std::move(draws)));
    session().testedNumber = 7;
    open();
    record();
    ASSERT_TRUE(chooseMenu(sinceFirstDrawItem));
    EXPECT_CALLS(expectedTable(7, 6, {{0, 4681}}, 4681), recorder.calls());
    record();
    ASSERT_TRUE(chooseMenu(periodItem(1)));
    EXPECT_CALLS(expectedTable(7, 1, {{0, 208}}, 4681), recorder.calls());
}

// A count that drops to 0 leaves its cell as empty as one that never held a count, however far
// up and down the font's digits reach in their cells.
TEST_F(SkippingTableTest, cellsLeftEmptyHoldNothingOfTheCountBefore)
{
    open();
    const SkippingTable before = countSkips(state.history, 1, 1);
    click(numberUpButton);
    const SkippingTable after = countSkips(state.history, 2, 1);
    const QImage& surface = innermost().surface();
    int emptied = 0;
    for (int cell = 0; cell < 100; ++cell) {
        if (after.counts[static_cast<std::size_t>(cell)] > 0)
            continue;
        emptied += before.counts[static_cast<std::size_t>(cell)] > 0;
        const int left = 40 * (cell % 10) + 141;
        const int top = 30 * (cell / 10) + 65;
        // From just below the line above the cell to just above the line below it.
        for (int y = top; y < top + 26; ++y)
            for (int x = left; x < left + 36; ++x)
                ASSERT_EQ(surface.pixel(x, y), qRgb(192, 192, 192))
                    << "cell " << cell << " at (" << x << "," << y << ")";
    }
    EXPECT_GT(emptied, 0); // cells 5, 8 and 21 of number 1 are empty for number 2
}

// The pixels where the tested number stands, up to the frame.
QImage testedNumberPixels(const ProgramWindow& window)
{
    return window.surface().copy(600, 3, 34, 22);
}

TEST_F(SkippingTableTest, movingBetweenNineAndTenLeavesNoStaleDigit)
{
    open();
    // From 1 to 9 and to 10 directly: " 1  " is covered by both.
    ASSERT_TRUE(chooseMenu(cmd::numberToTestBase + 9));
    const QImage nine = testedNumberPixels(innermost());
    ASSERT_TRUE(chooseMenu(cmd::numberToTestBase + 10));
    const QImage ten = testedNumberPixels(innermost());
    ASSERT_NE(nine, ten);

    click(numberDownButton);
    EXPECT_EQ(testedNumberPixels(innermost()), nine);
    click(numberUpButton);
    EXPECT_EQ(testedNumberPixels(innermost()), ten);
}

} // namespace
} // namespace lotto
