#include "core/command_ids.h"
#include "data/draw_calendar.h"
#include "support/canvas_assert.h"
#include "support/draw_test_support.h"
#include "support/program_fixture.h"
#include "windows/trend_graph_window.h"

#include <QAction>
#include <QImage>
#include <string>
#include <vector>

namespace lotto {
namespace {

using namespace colours;

constexpr int openSelection = cmd::openGraphDateSelect;
constexpr int viewGraph = cmd::openSecondLevel;
constexpr int numberDown = cmd::numberDown;
constexpr int numberUp = cmd::numberUp;
constexpr int exitGraph = cmd::exitSecondLevel;
constexpr int firstEnteredDraw = cmd::firstEnteredDraw;
constexpr int goForward200 = cmd::goForward200;

// The graph's header, zero line and grid, up to the curve.
std::vector<CanvasCall> expectedGrid(const std::string& count, const std::string& from,
                                     const std::string& to, int number)
{
    std::vector<CanvasCall> calls{
        backColourCall(lightGrey),
        boxCall(1, 1, 637, 439, 3, red),
        textColourCall(darkBlue),
        textCall(500, 5, "Tested Number:", darkBlue),
        textCall(94, 5, "From:", darkBlue),
        textCall(111, 20, "To:", darkBlue),
        textColourCall(purple),
        textCall(10, 5, count, purple),
        textCall(140, 5, from, purple),
        textCall(140, 20, to, purple),
        textColourCall(blue),
        textCall(610, 5, rightAligned(number, 2), blue),
        lineCall(10, 220, 610, 220, PenStyle::solid, 1, blue),
        textCall(624, 212, "0", blue),
    };
    for (int k = 1; k <= 9; ++k) {
        calls.push_back(lineCall(8, 220 + 18 * k, 610, 220 + 18 * k, PenStyle::dot, 1, yellow));
        calls.push_back(lineCall(8, 220 - 18 * k, 610, 220 - 18 * k, PenStyle::dot, 1, yellow));
        calls.push_back(textCall(613, 212 - 18 * k, "+ " + std::to_string(k), blue));
        calls.push_back(textCall(616, 212 + 18 * k, "- " + std::to_string(k), blue));
    }
    return calls;
}

// The curve of `number` over draws first..last: after n draws of which h hold the number it
// stands at 220 + (n - h) - 7h.
std::vector<CanvasCall> expectedCurve(const DrawHistory& history, int first, int last, int number)
{
    std::vector<CanvasCall> calls;
    int x = 7, y = 220, hits = 0;
    for (int i = first; i <= last; ++i) {
        hits += history.drawAt(i).contains(number) ? 1 : 0;
        const int n = i - first + 1;
        const int next = 220 + (n - hits) - 7 * hits;
        calls.push_back(lineCall(x, y, x + 1, next, PenStyle::solid, 4, red));
        ++x;
        y = next;
    }
    return calls;
}

class TrendGraphTest : public testing::ProgramFixture
{
protected:
    // Opens the graph's date selection, moves it and opens the graph, recording from then on.
    ProgramWindow& showGraph(const std::vector<int>& moves = {})
    {
        click(openSelection);
        for (int id : moves)
            if (innermost().button(id))
                click(id);
            else
                EXPECT_TRUE(chooseMenu(id)) << id;
        click(viewGraph);
        EXPECT_EQ(session().activeView, ViewKind::trendGraph);
        record();
        return innermost();
    }
    std::vector<CanvasCall> paintOnce()
    {
        recorder.clear();
        innermost().paintAll();
        return recorder.calls();
    }
};

TEST_F(TrendGraphTest, FromTheFirstDrawPlotsTheWholeBuiltInHistory)
{
    showGraph();
    EXPECT_EQ(innermost().windowTitle(), "Trend Graph");
    EXPECT_CALLS(concat(expectedGrid("356  Draws", "Saturday May  5, 1990",
                                     "Saturday  February 22, 1997", 1),
                        expectedCurve(state.history, 0, 355, 1)),
                 paintOnce());
    // Number 1 is in 43 of the 356 draws: the curve ends at 220 + 313 - 301.
    EXPECT_EQ(recorder.calls().back(), lineCall(362, 231, 363, 232, PenStyle::solid, 4, red));
}

TEST_F(TrendGraphTest, TheLastDrawAloneIsOneSegment)
{
    showGraph({cmd::lastEnteredDraw});
    EXPECT_CALLS(concat(expectedGrid("1 Draw", "Saturday February 22, 1997",
                                     "Saturday  February 22, 1997", 1),
                        {lineCall(7, 220, 8, 221, PenStyle::solid, 4, red)}),
                 paintOnce());
    // Index 355 holds 10: the one segment climbs instead.
    ASSERT_TRUE(chooseMenu(cmd::numberToTestBase + 10));
    EXPECT_EQ(recorder.calls().back(), lineCall(7, 220, 8, 213, PenStyle::solid, 4, red));
}

TEST_F(TrendGraphTest, NumberChangesEndInOneRepaintOfTheNewCurve)
{
    showGraph();
    struct Change
    {
        const char* name;
        int id;
        bool menu;
        int number;
    };
    const Change table[] = {
        {"Number DN from 1 wraps to 48", numberDown, false, 48},
        {"Number UP from 48 wraps to 1", numberUp, false, 1},
        {"Number UP", numberUp, false, 2},
        {"item 617", cmd::numberToTestBase + 17, true, 17},
        {"item 648", cmd::numberToTestLast, true, 48},
        {"item 601", cmd::numberToTestFirst, true, 1},
    };
    for (const Change& c : table) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        // The command only asks for the repaint; the graph is drawn once the handler is done.
        if (c.menu)
            innermost().menuItem(c.id)->trigger();
        else
            innermost().command(c.id);
        EXPECT_EQ(session().testedNumber, c.number);
        EXPECT_TRUE(innermost().repaintPending());
        EXPECT_TRUE(recorder.calls().empty());
        settle();
        EXPECT_CALLS(concat(expectedGrid("356  Draws", "Saturday May  5, 1990",
                                         "Saturday  February 22, 1997", c.number),
                            expectedCurve(state.history, 0, 355, c.number)),
                     recorder.calls());
    }
    // The real buttons do the same.
    recorder.clear();
    click(numberUp);
    EXPECT_EQ(session().testedNumber, 2);
    EXPECT_CONTAINS_CALLS((std::vector{textCall(610, 5, " 2", blue)}), recorder.calls());
    click(exitGraph);
    EXPECT_EQ(session().activeView, ViewKind::graphDateSelect);
    EXPECT_EQ(session().testedNumber, 2);
}

TEST_F(TrendGraphTest, MoreThanSixHundredDrawsPlotsTheFirstSixHundred)
{
    restartWith(DrawHistory(generatedDraws(700)));
    showGraph({cmd::goForward100}); // from index 100: 600 draws, up to index 699 exactly
    const std::string from = DrawCalendar::drawDateText(100);
    EXPECT_CALLS(concat(expectedGrid("600  Draws", from, DrawCalendar::drawDateTextWide(699), 1),
                        expectedCurve(state.history, 100, 699, 1)),
                 paintOnce());
    click(exitGraph);
    click(cmd::oneDrawBack);
    click(viewGraph); // from index 99: 601 draws, of which the first 600 are plotted
    record();
    const auto calls = paintOnce();
    EXPECT_CALLS(concat(expectedGrid("600  Draws", DrawCalendar::drawDateText(99),
                                     DrawCalendar::drawDateTextWide(698), 1),
                        expectedCurve(state.history, 99, 698, 1)),
                 calls);
    EXPECT_EQ(calls.back().x2, 607);
}

TEST_F(TrendGraphTest, CurveLeavesTheGridAndIsNotClippedToIt)
{
    // 48 is never drawn: the curve sinks below the grid's foot at y 382 after 162 draws.
    restartWith(DrawHistory(std::vector<Draw>(300, makeDraw({1, 2, 3, 4, 5, 6}))));
    ProgramWindow& graph = showGraph();
    ASSERT_TRUE(chooseMenu(cmd::numberToTestLast));
    ASSERT_EQ(session().testedNumber, 48);
    EXPECT_EQ(recorder.calls().back(), lineCall(306, 519, 307, 520, PenStyle::solid, 4, red));
    // The repaint shows the curve below the grid.
    const QImage& surface = graph.surface();
    const qreal ratio = surface.devicePixelRatio();
    auto pixel = [&](int x, int y) {
        return surface.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    };
    EXPECT_EQ(pixel(177, 389), QColor(255, 0, 0)); // after 170 draws, y = 390
    EXPECT_EQ(pixel(170, 384), QColor(255, 0, 0));
    EXPECT_EQ(pixel(177, 375), QColor(192, 192, 192));
}

TEST_F(TrendGraphTest, ANumberChangeLeavesNothingOfTheOldCurve)
{
    // From index 400 on, 48 is never drawn: its curve sinks through the buttons' row to the
    // window's foot. Number 1, drawn every week, climbs off the top instead.
    restartWith(DrawHistory(
        concat(generatedDraws(400), std::vector<Draw>(356, makeDraw({1, 2, 3, 4, 5, 6})))));
    showGraph({firstEnteredDraw, goForward200, goForward200});
    ASSERT_EQ(session().selectedDraw, 400);
    ASSERT_TRUE(chooseMenu(cmd::numberToTestLast));
    click(exitGraph);
    click(viewGraph);
    click(numberUp);
    ASSERT_EQ(session().testedNumber, 1);
    const QImage repainted = innermost().surface().copy();

    // The repainted window looks as one that showed number 1 from the start.
    click(exitGraph);
    click(viewGraph);
    const QImage fresh = innermost().surface();
    ASSERT_EQ(repainted.size(), fresh.size());
    const qreal ratio = fresh.devicePixelRatio();
    int stale = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            if (repainted.pixel(x, y) != fresh.pixel(x, y)) {
                if (stale++ == 0)
                    ADD_FAILURE() << "first stale pixel at (" << x / ratio << ", " << y / ratio
                                  << ")";
            }
    EXPECT_EQ(stale, 0);
}

} // namespace
} // namespace lotto
