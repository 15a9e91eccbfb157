// The Patterns window opened from its main window button: the fixed parts drawn by paint, the
// map recoloured in place by clicks on the number rows.
#include "core/command_ids.h"
#include "support/canvas_assert.h"
#include "support/draw_test_support.h"
#include "support/program_fixture.h"
#include "windows/patterns_window.h"

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

namespace lotto {
namespace {

constexpr int openButton = cmd::openPatterns;
constexpr int exitButton = cmd::exitFirstLevel;

std::vector<CanvasCall> expectedFixedParts()
{
    using namespace colours;
    std::vector<CanvasCall> calls{backColourCall(lightGrey), frameCall(1, 1, 636, 438, 3, violet)};
    // One tick for each of the 208 map columns, from x 8 to x 629, at the same x as the marks of
    // that row.
    for (int r = 1; r <= 208; ++r)
        calls.push_back(lineCall(3 * r + 5, 363, 3 * r + 5, 369, PenStyle::solid, 1, darkRed));
    calls.push_back(textColourCall(darkBlue));
    calls.push_back(textCall(7, 373, "<-Four Years Ago", darkBlue));
    calls.push_back(textCall(569, 373, "Present->", darkBlue));
    calls.push_back(textColourCall(blue));
    calls.push_back(textCall(260, 373, "Four Year Draws", blue));
    calls.push_back(textColourCall(darkRed));
    calls.push_back(textCall(480, 5, "Indicated Number:", darkRed));
    return calls;
}

// What the refresh draws with `indicated` as the tested number: its three characters, then a
// mark for every cell of RecentTable rows 1..208, cell by cell.
std::vector<CanvasCall> expectedMap(const DrawHistory& history, int indicated,
                                    const std::string& text)
{
    using namespace colours;
    std::vector<CanvasCall> calls{backColourCall(lightGrey), textColourCall(yellow),
                                  textCall(604, 5, text, yellow)};
    for (int r = 1; r <= 208; ++r) {
        for (int c = 1; c <= 6; ++c) {
            // An empty week yields 0 in its cells, which puts the marks at y 18 to 24, just above
            // number 1's at 25 to 31. Number 48 reaches y 354 to 360.
            const int n = history.recent(r, c);
            calls.push_back(boxCall(3 * r + 5, 7 * n + 18, 3 * r + 6, 7 * n + 24, 1,
                                    n == indicated ? yellow : purple));
        }
    }
    return calls;
}

// Takes the first list by value, so appending leaves the caller's list as it was.
std::vector<CanvasCall> concatCalls(std::vector<CanvasCall> first,
                                    const std::vector<CanvasCall>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Keeps the boxes whose left edge is x. With x = 3 * r + 5 these are the marks of table row r, in
// the order they were drawn.
std::vector<CanvasCall> boxesAt(const std::vector<CanvasCall>& calls, int x)
{
    std::vector<CanvasCall> boxes;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(boxes),
                 [x](const CanvasCall& c) { return c.op == CanvasCall::Op::box && c.x1 == x; });
    return boxes;
}

class PatternsTest : public testing::ProgramFixture
{
protected:
    // A failed ASSERT here leaves only this helper; the calling test still runs on.
    void open()
    {
        click(openButton);
        ASSERT_EQ(session().activeView, ViewKind::patterns);
    }
    void repaint()
    {
        // The request only marks the window for repainting; settle lets the paint run before the
        // caller looks at the recorded calls.
        innermost().requestRepaint();
        settle();
    }
};

TEST_F(PatternsTest, openingDrawsTheFixedPartsAndTheMapOfNumberOne)
{
    open();
    EXPECT_EQ(session().period, 1);
    record();
    repaint();
    EXPECT_CALLS(concatCalls(expectedFixedParts(), expectedMap(state.history, 1, " 1 ")),
                 recorder.calls());

    // Row 26 is an empty week: no mark in any number row, six purple ones above number 1's.
    const auto emptyWeek = boxesAt(recorder.calls(), 83);
    // Six boxes in the same place, one for each cell of the week, since all of them hold 0.
    ASSERT_EQ(emptyWeek.size(), 6u);
    for (const CanvasCall& box : emptyWeek)
        EXPECT_EQ(box, boxCall(83, 18, 84, 24, 1, colours::purple));
}

// A click anywhere along a number's row band picks it: the map is recoloured at once, with no
// repaint and nothing but the number and the marks drawn.
TEST_F(PatternsTest, clickOnARowPicksItsNumberAtOnce)
{
    struct Case
    {
        int x;
        int y;
        int number;
        const char* text;
    };
    // Number n's band runs from y 7 * n + 17 to 7 * n + 23: 24 and 30 are both ends of number 1's,
    // 31 starts number 2's, 86 and 87 part 9 from 10, and 359 is the last line of 48's. The x
    // values 0 and 639 show that the column does not matter.
    const Case cases[] = {
        {300, 24, 1, " 1 "}, {0, 30, 1, " 1 "},   {639, 31, 2, " 2 "},  {83, 359, 48, "48 "},
        {8, 88, 10, "10 "},  {420, 86, 9, " 9 "}, {420, 87, 10, "10 "},
    };
    open();
    // Starts from a number that no case picks, so the first click has to change it.
    session().testedNumber = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "click at (" << c.x << "," << c.y << ")");
        record();
        clickClient(c.x, c.y);
        EXPECT_EQ(session().testedNumber, c.number);
        EXPECT_FALSE(innermost().repaintPending());
        EXPECT_CALLS(expectedMap(state.history, c.number, c.text), recorder.calls());
    }
}

TEST_F(PatternsTest, clicksAboveAndBelowTheRowsChangeNothing)
{
    open();
    clickClient(200, 105); // number 12
    ASSERT_EQ(session().testedNumber, 12);
    // 23 and 360 lie one pixel outside the bands, which span y 24 to 359.
    for (const int y : {23, 5, 360, 380, 430}) {
        SCOPED_TRACE(y);
        record();
        clickClient(300, y);
        EXPECT_EQ(session().testedNumber, 12);
        EXPECT_TRUE(recorder.calls().empty());
        // A repaint must not take up the ignored click later either, so the map still has to show
        // 12.
        repaint();
        EXPECT_EQ(session().testedNumber, 12);
        EXPECT_CALLS(concatCalls(expectedFixedParts(), expectedMap(state.history, 12, "12 ")),
                     recorder.calls());
    }
}

TEST_F(PatternsTest, numberNotDrawnInFourYearsHasAnEmptyRowAndCanStillBeIndicated)
{
    // 48 only in the draws that fell out of the four years.
    std::vector<Draw> draws = generatedDraws(300);
    // The map covers the newest 208 of the 300 draws, indexes 92 to 299. The older 92 get 48 as
    // their sixth number, the rest a value from 41 to 47.
    for (int i = 0; i < 300; ++i)
        draws[static_cast<std::size_t>(i)].numbers[5] =
            static_cast<std::uint8_t>(i < 92 ? 48 : 41 + i % 7);
    restartWith(DrawHistory(std::move(draws)));
    open();
    record();
    // Y 353, the top line of number 48's band.
    clickClient(100, 7 * 48 + 17);
    EXPECT_EQ(session().testedNumber, 48);
    EXPECT_CALLS(expectedMap(state.history, 48, "48 "), recorder.calls());
    EXPECT_TRUE(
        std::none_of(recorder.calls().begin(), recorder.calls().end(), [](const CanvasCall& c) {
            // With no 48 in the map there is nothing to highlight, though the number itself is
            // still written in yellow.
            return c.op == CanvasCall::Op::box && c.colour == colours::yellow;
        }));
}

TEST_F(PatternsTest, indicatedNumberIsSharedWithTheOtherWindows)
{
    // Two steps up from the initial number 1 give the 3 expected below.
    click(cmd::openSkippingTable);
    click(cmd::numberUp);
    click(cmd::numberUp);
    click(exitButton);
    open();
    EXPECT_EQ(session().testedNumber, 3);
    record();
    repaint();
    // The repaint draws the fixed parts too, so the map is only looked for within the recorded
    // calls.
    EXPECT_CONTAINS_CALLS(expectedMap(state.history, 3, " 3 "), recorder.calls());

    // Y 139, the middle of number 17's band, which spans 136 to 142.
    clickClient(50, 7 * 17 + 20);
    click(exitButton);
    click(cmd::openSkippingTable);
    EXPECT_EQ(session().testedNumber, 17);
}

TEST_F(PatternsTest, movingBetweenNineAndTenLeavesNoStaleDigit)
{
    // Copies the part of the surface around the number text, which is drawn at (604, 5).
    const auto numberPixels = [this] { return innermost().surface().copy(600, 3, 34, 22); };
    const int nineY = 7 * 9 + 20;
    const int tenY = 7 * 10 + 20;
    open();
    clickClient(300, nineY);
    const QImage nine = numberPixels();
    // Passing through 30 makes the first picture of 10 follow another two-digit number, while the
    // later one follows 9 directly.
    clickClient(300, 7 * 30 + 20);
    clickClient(300, tenY);
    const QImage ten = numberPixels();
    // If both pictures were equal, the comparisons below would prove nothing.
    ASSERT_NE(nine, ten);

    // Going from "10 " straight to " 9 " is the case where a leftover 1 would show in the tens
    // place.
    clickClient(300, nineY);
    EXPECT_EQ(numberPixels(), nine);
    clickClient(300, tenY);
    EXPECT_EQ(numberPixels(), ten);
}

} // namespace
} // namespace lotto
