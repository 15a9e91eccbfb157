#include "analyses/regression_analyzer_window.h"
#include "support/canvas_assert.h"
#include "support/program_fixture.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace lotto {
namespace {

constexpr int openButton = 1001;
constexpr int numberDownButton = 1015;
constexpr int numberUpButton = 1016;

// What one period's row shows, as the user reads it: the bare figures, and the y of the left
// end of its line (its right end is always (629, base)).
struct ExpectedRow
{
    std::string regression;
    std::string correlation;
    std::string percent;
    std::string frequency;
    int lineLeftY;
};
using ExpectedRows = std::array<ExpectedRow, 5>;

std::string padded(const std::string& text, std::size_t width)
{
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// The whole chart as the window must draw it, for the rows holding the tested number (one mark
// each) and the five expected rows.
std::vector<CanvasCall> expectedChart(int testedNumber, const std::vector<int>& hitRows,
                                      const ExpectedRows& rows)
{
    using namespace colours;
    struct Period
    {
        const char* label;
        Colour colour;
        int firstRow;
    };
    const Period periods[] = {{"Past 4 Years", blue, 1},
                              {"Past 2 Years", darkGreen, 105},
                              {"Past Year", grey, 157},
                              {"Past 6 Months", red, 183},
                              {"Past 3 Months", magenta, 196}};

    std::vector<CanvasCall> calls{
        backColourCall(lightGrey),
        boxCall(1, 1, 637, 439, 3, red),
        textColourCall(darkRed),
        textCall(230, 375, "Frequency and Regression Chart", darkRed),
        textColourCall(darkBlue),
        textCall(10, 3, "Tested Time-Period", darkBlue),
        textCall(7, 375, "<-Four Years Ago", darkBlue),
        textCall(569, 375, "Present->", darkBlue),
        textCall(500, 3, "Tested Number:", darkBlue),
    };
    for (int row = 1; row <= 208; ++row)
        calls.push_back(lineCall(3 * row + 6, 368, 3 * row + 6, 371, PenStyle::solid, 2, darkBlue));
    calls.push_back(textColourCall(yellow));
    calls.push_back(textCall(610, 3, padded(std::to_string(testedNumber), 2), yellow));
    for (int row : hitRows)
        calls.push_back(lineCall(3 * row + 6, 365, 3 * row + 6, 95, PenStyle::solid, 2, purple));

    for (int j = 1; j <= 5; ++j) {
        const Period& p = periods[j - 1];
        const ExpectedRow& row = rows[j - 1];
        const int y = 15 * j + 3;
        const int base = 365 - 34 * (j + 1);
        // Texts drawn with a fixed count: the frequency loses its "%" at 100.00, the percent
        // its closing brace at 100.000.
        const std::string frequency = (padded(row.frequency, 5) + "%").substr(0, 6);
        const std::string percent = ("{" + padded(row.percent, 6) + "%}").substr(0, 9);
        calls.push_back(textColourCall(p.colour));
        calls.push_back(textCall(10, y, p.label, p.colour));
        calls.push_back(textCall(280, y, "Cor=", p.colour));
        calls.push_back(textCall(310, y, padded(row.correlation, 8), p.colour));
        calls.push_back(textCall(370, y, percent, p.colour));
        calls.push_back(textCall(130, y, "Reg.Factor=", p.colour));
        calls.push_back(textCall(205, y, padded(row.regression, 7), p.colour));
        calls.push_back(textCall(470, y, "Freq=", p.colour));
        calls.push_back(textCall(510, y, frequency, p.colour));
        calls.push_back(textCall(570, y, "{12.50%}", p.colour));
        calls.push_back(
            lineCall(3 * p.firstRow + 6, row.lineLeftY, 629, base, PenStyle::solid, 3, p.colour));
    }
    return calls;
}

// The rows of the RecentTable holding `number`, read straight from the table.
std::vector<int> rowsHolding(const DrawHistory& history, int number)
{
    std::vector<int> rows;
    for (int row = 1; row <= 208; ++row)
        for (int column = 1; column <= 6; ++column)
            if (history.recent(row, column) == number)
                rows.push_back(row);
    return rows;
}

// 208 weekly draws: number 1 in the rows of `hits`, six zeros in the rows of `empty`, other
// numbers elsewhere. The RecentTable then holds draw r - 1 in row r.
DrawHistory historyWithHits(const std::set<int>& hits, const std::set<int>& empty)
{
    std::vector<Draw> draws;
    for (int row = 1; row <= 208; ++row) {
        Draw d;
        if (!empty.contains(row))
            d.numbers = hits.contains(row) ? std::array<std::uint8_t, 6>{1, 10, 20, 30, 40, 48}
                                           : std::array<std::uint8_t, 6>{2, 11, 21, 31, 41, 47};
        draws.push_back(d);
    }
    return DrawHistory(std::move(draws));
}

std::set<int> everyRow()
{
    std::set<int> rows;
    for (int row = 1; row <= 208; ++row)
        rows.insert(row);
    return rows;
}

class RegressionAnalyzerTest : public testing::ProgramFixture
{
protected:
    // Opens the window from the main window and records a full repaint of it, asked for the
    // way the window's own commands ask for one.
    const std::vector<CanvasCall>& openAndRecord(int testedNumber)
    {
        click(openButton);
        EXPECT_EQ(session().activeView, ViewKind::regressionAnalyzer);
        record();
        EXPECT_TRUE(chooseMenu(600 + testedNumber));
        return recorder.calls();
    }
};

TEST_F(RegressionAnalyzerTest, builtInHistoryNumberOneDrawsTheWholeChart)
{
    const ExpectedRows rows{{
        {"0.13", "0.0242", "0.059", "12.50", 305},
        {"-0.02", "-0.0014", "0.000", "14.42", 262},
        {"-3.63", "-0.1439", "2.072", "17.31", 178},
        {"-3.42", "-0.0962", "0.926", "7.69", 171},
        {"-32.97", "-0.4629", "21.429", "7.69", 46},
    }};
    const auto& calls = openAndRecord(1);
    EXPECT_CALLS(expectedChart(1, rowsHolding(state.history, 1), rows), calls);
}

TEST_F(RegressionAnalyzerTest, builtInHistoryNumberTwoIsNeverDrawnInThePastThreeMonths)
{
    using colours::magenta;
    const auto& calls = openAndRecord(2);
    EXPECT_CONTAINS_CALLS((std::vector<CanvasCall>{
                              textColourCall(magenta),
                              textCall(10, 78, "Past 3 Months", magenta),
                              textCall(280, 78, "Cor=", magenta),
                              textCall(310, 78, "  --.---", magenta),
                              textCall(370, 78, "{--.---%}", magenta),
                              textCall(130, 78, "Reg.Factor=", magenta),
                              textCall(205, 78, "   0.00", magenta),
                              textCall(470, 78, "Freq=", magenta),
                              textCall(510, 78, " 0.00%", magenta),
                              textCall(570, 78, "{12.50%}", magenta),
                              lineCall(594, 161, 629, 161, PenStyle::solid, 3, magenta),
                          }),
                          calls);
}

TEST_F(RegressionAnalyzerTest, emptyWeekGetsNoMarkForAnyNumber)
{
    // Row 26 of the built-in history is the week without a recorded draw.
    ASSERT_TRUE(state.history.recentRow(26).isEmpty());
    click(openButton);
    for (int number = 1; number <= 48; ++number) {
        record();
        ASSERT_TRUE(chooseMenu(600 + number));
        const auto& calls = recorder.calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(std::count(calls.begin(), calls.end(),
                             lineCall(84, 365, 84, 95, PenStyle::solid, 2, colours::purple)),
                  0)
            << "number " << number;
    }
}

TEST_F(RegressionAnalyzerTest, numberButtonsWrapAroundAndRedrawTheNumber)
{
    struct Case
    {
        int start;
        int button;
        int shown;
        const char* text;
    };
    const Case cases[] = {
        {1, numberDownButton, 48, "48"},
        {48, numberUpButton, 1, " 1"},
        {9, numberUpButton, 10, "10"},
        {10, numberDownButton, 9, " 9"},
    };
    click(openButton);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        session().testedNumber = c.start;
        record();
        click(c.button);
        EXPECT_EQ(session().testedNumber, c.shown);
        EXPECT_CONTAINS_CALLS((std::vector<CanvasCall>{
                                  textColourCall(colours::yellow),
                                  textCall(610, 3, c.text, colours::yellow),
                              }),
                              recorder.calls());
    }
}

// Histories the built-in one never shows. Number 1 is tested; the figures follow from the
// hit rows alone.
TEST_F(RegressionAnalyzerTest, smallHistoriesDrawTheirWholeChart)
{
    const ExpectedRow neverDrawn3Months{"0.00", "--.---", "--.---", "0.00", 161};
    struct Case
    {
        const char* name;
        std::set<int> hits;
        std::set<int> empty;
        ExpectedRows rows;
    };
    const Case cases[] = {
        {"every week empty (no number ever drawn)",
         {},
         everyRow(),
         {{{"0.00", "--.---", "--.---", "0.00", 297},
           {"0.00", "--.---", "--.---", "0.00", 263},
           {"0.00", "--.---", "--.---", "0.00", 229},
           {"0.00", "--.---", "--.---", "0.00", 195},
           neverDrawn3Months}}},
        {"drawn in every draw: no spread, and 100.00 fills the whole frequency column",
         everyRow(),
         {},
         {{{"0.00", "--.---", "--.---", "100.00", 297},
           {"0.00", "--.---", "--.---", "100.00", 263},
           {"0.00", "--.---", "--.---", "100.00", 229},
           {"0.00", "--.---", "--.---", "100.00", 195},
           {"0.00", "--.---", "--.---", "100.00", 161}}}},
        {"drawn in every draw but an empty week, which counts as a draw without it",
         everyRow(),
         {26},
         {{{"0.10", "0.0909", "0.826", "99.52", 303},
           {"0.00", "--.---", "--.---", "100.00", 263},
           {"0.00", "--.---", "--.---", "100.00", 229},
           {"0.00", "--.---", "--.---", "100.00", 195},
           {"0.00", "--.---", "--.---", "100.00", 161}}}},
        // Row 104 lies just before the middle of the four years, so the slope is -1/1499784
        // (-0.00067 per thousand draws), and the later periods never see the number.
        {"one hit just before the middle: a slope that rounds to -0.00",
         {104},
         {},
         {{{"-0.00", "-0.0006", "0.000", "0.48", 297},
           {"0.00", "--.---", "--.---", "0.00", 263},
           {"0.00", "--.---", "--.---", "0.00", 229},
           {"0.00", "--.---", "--.---", "0.00", 195},
           neverDrawn3Months}}},
        // Three hits in the middle of the three months have no trend there; the one-pass sums
        // leave a residue of about -1e-17, shown with its sign.
        {"hits in the middle of the three months: a correlation that rounds to -0.0000",
         {201, 202, 203},
         {},
         {{{"0.39", "0.1964", "3.859", "1.44", 318},
           {"1.46", "0.2612", "6.823", "2.88", 303},
           {"4.99", "0.3215", "10.335", "5.77", 298},
           {"13.33", "0.3130", "9.797", "11.54", 288},
           {"-0.00", "-0.0000", "0.000", "23.08", 161}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartWith(historyWithHits(c.hits, c.empty));
        const auto& calls = openAndRecord(1);
        std::vector<int> hitRows;
        for (int row : c.hits)
            if (!c.empty.contains(row))
                hitRows.push_back(row);
        EXPECT_CALLS(expectedChart(1, hitRows, c.rows), calls);
    }
}

} // namespace
} // namespace lotto
