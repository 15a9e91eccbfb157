/*
 * Builds the list of canvas calls a regression chart should produce and compares it with what the
 * open window draws. The tests open the window from the main window, change the tested number by
 * menu item or button, and read the calls back from the recorder. Two tests check the complete
 * chart, against the built-in history and against small made-up histories. The others look for a
 * few calls within the recording: a period without hits, a week without a draw, and the number at
 * its wrap-around.
 */
#include "core/command_ids.h"
#include "core/regression_cases.h"
#include "support/canvas_assert.h"
#include "support/program_fixture.h"
#include "windows/regression_analyzer_window.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lotto {
namespace {

constexpr int openButton = cmd::openRegressionAnalyzer;
constexpr int numberDownButton = cmd::numberDown;
constexpr int numberUpButton = cmd::numberUp;

// The whole chart as the window must draw it, for the rows holding the tested number (one mark
// each) and the five expected rows.
std::vector<CanvasCall> expectedChart(int testedNumber, const std::vector<int>& hitRows,
                                      const ExpectedRows& rows)
{
    using namespace colours;

    // The list is in drawing order, so a colour call stands ahead of the texts that use it.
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
    // One tick per week: row r sits at x = 3r + 6, so the 208 rows run from x 9 to x 630. Hit
    // marks and the left ends of the regression lines use the same formula and must change with
    // it.
    for (int row = 1; row <= 208; ++row)
        calls.push_back(lineCall(3 * row + 6, 368, 3 * row + 6, 371, PenStyle::solid, 2, darkBlue));
    calls.push_back(textColourCall(yellow));
    calls.push_back(textCall(610, 3, padded(std::to_string(testedNumber), 2), yellow));
    for (int row : hitRows)
        calls.push_back(lineCall(3 * row + 6, 365, 3 * row + 6, 95, PenStyle::solid, 2, purple));

    for (int j = 1; j <= 5; ++j) {
        const RegressionPeriodLook& p = regressionPeriods[j - 1];
        // j counts from 1 for the pixel formulas, while both tables count from 0; each needs five
        // entries in the same period order.
        const ExpectedRow& row = rows[j - 1];
        const int y = 15 * j + 3;
        // Each period's line ends at the right on its own level, 34 pixels above the one before: y
        // 297 for j = 1, y 161 for j = 5.
        const int base = 365 - 34 * (j + 1);
        // Texts drawn with a fixed count: the frequency loses its "%" at 100.00, the percent
        // its closing brace at 100.000.
        const std::string frequency = (padded(row.frequency, 5) + "%").substr(0, 6);
        const std::string percent = ("{" + padded(row.percent, 6) + "%}").substr(0, 9);
        calls.push_back(textColourCall(p.colour));
        // These calls follow the drawing order, not the order on screen: "Cor=" at x 280 comes
        // before "Reg.Factor=" at x 130.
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

class RegressionAnalyzerTest : public testing::ProgramFixture
{
protected:
    // Opens the window from the main window and records a full repaint of it, asked for the
    // way the window's own commands ask for one.
    const std::vector<CanvasCall>& openAndRecord(int testedNumber)
    {
        // Recording starts only after the window is open, so the calls made while opening stay
        // out. Choosing the number's menu item then both sets the tested number and brings the
        // repaint.
        click(openButton);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(session().activeView, ViewKind::regressionAnalyzer);
        record();
        EXPECT_TRUE(chooseMenu(cmd::numberToTestBase + testedNumber));
        return recorder.calls();
    }
};

TEST_F(RegressionAnalyzerTest, builtInHistoryNumberOneDrawsTheWholeChart)
{
    const auto& calls = openAndRecord(1);
    EXPECT_CALLS(expectedChart(1, rowsHolding(state.history, 1), builtInNumberOneRows), calls);
}

TEST_F(RegressionAnalyzerTest, builtInHistoryNumberTwoIsNeverDrawnInThePastThreeMonths)
{
    using colours::magenta;
    const auto& calls = openAndRecord(2);
    // The fifth period's block: y = 15 * 5 + 3 = 78. With no hit the correlation and percent show
    // dashes, and the line is flat, both ends at y 161.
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
        ASSERT_TRUE(chooseMenu(cmd::numberToTestBase + number));
        const auto& calls = recorder.calls();
        // Without this check, an empty recording would pass the count of 0 below.
        ASSERT_FALSE(calls.empty());
        // Row 26 has its mark at x = 3 * 26 + 6 = 84.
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
    // Two cases cross the ends of the range 1 to 48; two cross between one and two digits, where
    // the text must stay two characters wide.
    const Case cases[] = {
        {1, numberDownButton, 48, "48"},
        {48, numberUpButton, 1, " 1"},
        {9, numberUpButton, 10, "10"},
        {10, numberDownButton, 9, " 9"},
    };
    click(openButton);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Setting the start directly makes each case independent of the number the previous one
        // left.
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

// Histories the built-in one never shows.
TEST_F(RegressionAnalyzerTest, smallHistoriesDrawTheirWholeChart)
{
    for (const RegressionSmallHistory& c : regressionSmallHistories()) {
        SCOPED_TRACE(c.name);
        // The restart must come before openAndRecord, which begins at the main window's button.
        restartWith(historyWithHits(c.hits, c.empty));
        const auto& calls = openAndRecord(1);
        EXPECT_CALLS(expectedChart(1, c.hitRows(), c.rows), calls);
    }
}

} // namespace
} // namespace lotto
