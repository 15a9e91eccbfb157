/*
 * Checks the frequency chart that opens over a date selection and counts the draws from the first
 * one up to the selected one. The tests move the selection, open the chart and repaint it with a
 * recorder attached, then compare the calls with a chart built from independently made counts and
 * a scale worked out by hand. Between them they cover the full history, a single draw, a spread
 * too wide for the plot and the way back to the selection. One test reads pixels instead of calls,
 * because the width of a stub can be judged only on the finished picture.
 */
#include "core/command_ids.h"
#include "data/draw_calendar.h"
#include "support/bar_chart_calls.h"
#include "support/canvas_assert.h"
#include "support/draw_test_support.h"
#include "support/program_fixture.h"
#include "windows/frequency_chart_window.h"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace lotto {
namespace {

using namespace colours;
using Counts = std::array<int, 49>;

constexpr int openSelection = cmd::openChartDateSelect;
constexpr int viewChart = cmd::openSecondLevel;
constexpr int exitChart = cmd::exitSecondLevel;
constexpr int firstEnteredDraw = cmd::firstEnteredDraw;

// Tallies draws 0 to `last`, both included, so 355 covers 356 draws. Entry 0 of the result stays
// 0, since the numbers run from 1 to 48.
Counts countUpTo(const DrawHistory& history, int last)
{
    Counts counts{};
    for (int i = 0; i <= last; ++i)
        for (int n = 1; n <= 48; ++n)
            counts[n] += history.drawAt(i).contains(n) ? 1 : 0;
    return counts;
}

// The whole chart for the given counts, on a scale from `low` of `scale` pixels per count whose
// marks carry a label every `step` counts.
std::vector<CanvasCall> expectedChart(const std::string& toText, const Counts& counts, int low,
                                      double scale, int step)
{
    std::vector<CanvasCall> calls{
        backColourCall(lightGrey),
        boxCall(1, 1, 637, 439, 3, red),
        lineCall(38, 357, 630, 357, PenStyle::solid, 3, darkGreen),
        textColourCall(yellow),
    };
    for (int n = 1; n <= 48; ++n) {
        // The two characters of the padded label are drawn one below the other: 17 puts 1 above 7,
        // while 7 puts a blank above the 7.
        const std::string label = rightAligned(n, 2);
        calls.push_back(textCall(12 * n + 45, 363, label.substr(0, 1), yellow));
        calls.push_back(textCall(12 * n + 45, 376, label.substr(1, 1), yellow));
    }
    calls.push_back(textColourCall(darkBlue));
    calls.push_back(textCall(50, 5, "Number of Times Numbers Drawn", darkBlue));
    calls.push_back(textCall(5, 395, "From:", darkBlue));
    calls.push_back(textCall(22, 415, "To:", darkBlue));
    calls.push_back(textColourCall(blue));
    calls.push_back(textCall(51, 395, "Saturday May 5, 1990", blue));
    calls.push_back(textCall(51, 415, toText, blue));
    calls.push_back(lineCall(40, 5, 40, 356, PenStyle::solid, 3, darkGreen));
    calls.push_back(textColourCall(purple));
    // The height is added up mark by mark and cut to whole pixels only for drawing. Keep it so:
    // multiplying instead can round differently and move a mark by a pixel, which the exact
    // comparison would report.
    double sum = 0;
    // The loop goes on while another step stays under 350 pixels, but marks from 335 up are not
    // drawn. At 13.24 pixels per count the 25th mark lies at 331 and is drawn; the 26th, at 344,
    // is passed over, and the loop then ends because 344 + 13.24 exceeds 350.
    for (int value = low + 1, height = 0; height + scale < 350; ++value) {
        sum += scale;
        height = static_cast<int>(sum);
        if (height >= 335)
            continue;
        // Labels fall on multiples of `step` itself, not on every step-th mark from `low`: from 31
        // with step 2 they read 32, 34, 36 and so on.
        if (value % step == 0) {
            calls.push_back(textCall(3, 347 - height, rightAligned(value, 4), purple));
            calls.push_back(
                lineCall(35, 355 - height, 39, 355 - height, PenStyle::solid, 1, purple));
        } else {
            calls.push_back(
                lineCall(37, 355 - height, 39, 355 - height, PenStyle::solid, 1, purple));
        }
    }
    calls.push_back(textCall(3, 355, rightAligned(low, 4), purple));
    // A bar at the lowest count is a stub of one pixel.
    return concat(
        calls, testing::barCalls(counts, low, scale,
                                 {.colour = purple, .guideLeft = 41, .shift = 5, .stubWidth = 1}));
}

class FrequencyChartTest : public testing::ProgramFixture
{
protected:
    // Opens the chart's date selection, moves it with `moves` and opens the chart over it,
    // recording the chart's first paint.
    const std::vector<CanvasCall>& showChart(const std::vector<int>& moves = {})
    {
        click(openSelection);
        for (int id : moves)
            click(id);
        click(viewChart);
        // An EXPECT, since the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_EQ(session().activeView, ViewKind::frequencyChart);
        record();
        innermost().paintAll();
        return recorder.calls();
    }
};

TEST_F(FrequencyChartTest, OpensOnTheLatestDrawAndCountsTheWholeHistory)
{
    const auto& calls = showChart();
    EXPECT_EQ(innermost().windowTitle(), "Frequency Chart");
    // The counts run from 31 to 56, so 25 steps share the 331 pixels of the plot.
    EXPECT_CALLS(expectedChart("Saturday February 22, 1997    (356 Draws)",
                               countUpTo(state.history, 355), 31, 331.0 / 25, 2),
                 calls);
    // The most drawn number, 56 times, reaches the top of the plot: 25 x 13.24 = 331.
    EXPECT_CONTAINS_CALLS((std::vector{textCall(3, 16, "  56", purple),
                                       lineCall(35, 24, 39, 24, PenStyle::solid, 1, purple)}),
                          calls);
}

TEST_F(FrequencyChartTest, FirstDrawAloneGivesSixFullBarsAndFortyTwoStubs)
{
    const auto& calls = showChart({firstEnteredDraw});
    // With counts of 0 and 1 alone, one step takes all 331 pixels, and a full bar ends at y 355 -
    // 331 = 24.
    const Counts counts = countUpTo(state.history, 0);
    EXPECT_CALLS(expectedChart("Saturday May  5, 1990         (1 Draw)", counts, 0, 331.0, 1),
                 calls);

    // One long tick labelled 1 at y 24, six bars up to it with their guides, 42 stubs.
    int longTicks = 0, shortTicks = 0, full = 0, stubs = 0, guides = 0;
    // These tallies are made from the recorded calls without the shared bar helper, so they would
    // also notice a mistake in the helper. The six full bars and 42 stubs together account for all
    // 48 numbers.
    for (const CanvasCall& call : calls) {
        if (call.op != CanvasCall::Op::line)
            continue;
        if (call.x1 == 35 && call.x2 == 39 && call.y1 == 24)
            ++longTicks;
        if (call.x1 == 37 && call.x2 == 39)
            ++shortTicks;
        if (call.colour == purple && call.y1 == 355) {
            full += call.width == 3 && call.y2 == 24 ? 1 : 0;
            stubs += call.width == 1 && call.y2 == 356 ? 1 : 0;
        }
        if (call.style == PenStyle::dot && call.y1 == 24)
            ++guides;
    }
    EXPECT_EQ(longTicks, 1);
    EXPECT_EQ(shortTicks, 0);
    EXPECT_EQ(full, 6);
    EXPECT_EQ(stubs, 42);
    EXPECT_EQ(guides, 6);
    EXPECT_CONTAINS_CALLS({textCall(3, 16, "   1", purple)}, calls);
    EXPECT_CONTAINS_CALLS({textCall(3, 355, "   0", purple)}, calls);
}

TEST_F(FrequencyChartTest, AStubIsOnePixelOnTheBaseLine)
{
    showChart({firstEnteredDraw});
    const Counts counts = countUpTo(state.history, 0);
    const QImage& surface = innermost().surface();
    const qreal ratio = surface.devicePixelRatio();
    // Takes coordinates as the drawing calls use them; the image may hold more than one pixel for
    // each, hence the ratio.
    auto pixel = [&](int x, int y) {
        return surface.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    };
    const QColor purplePixel(127, 0, 127), greyPixel(192, 192, 192), greenPixel(0, 127, 0);
    for (int n = 1; n <= 48; ++n) {
        SCOPED_TRACE(n);
        // The middle column of the bar. A bar three pixels wide also colours x - 1 and x + 1,
        // while a stub must leave both grey.
        const int x = 12 * n + 49;
        EXPECT_EQ(pixel(x, 355), purplePixel);
        if (counts[n] == 0) {
            EXPECT_EQ(pixel(x, 356), greenPixel); // the top row of the axis
            EXPECT_EQ(pixel(x - 1, 355), greyPixel);
            EXPECT_EQ(pixel(x + 1, 355), greyPixel);
            EXPECT_EQ(pixel(x, 354), greyPixel);
        } else {
            EXPECT_EQ(pixel(x, 24), purplePixel);
            EXPECT_EQ(pixel(x - 1, 355), purplePixel);
        }
    }
}

TEST_F(FrequencyChartTest, SpreadBeyondTheFloorDrawsTheTallestBarsAboveThePlot)
{
    // Numbers 1 to 6 are counted 3400 times and the others never. Fitting that into 331 pixels
    // would take about 0.097 pixels per count, but the expected scale is 0.1, so the bars rise 340
    // pixels, to y 355 - 340 = 15. The scale marks still stop short of 335 pixels.
    restartWith(DrawHistory(std::vector<Draw>(3400, makeDraw({1, 2, 3, 4, 5, 6}))));
    const auto& calls = showChart();
    EXPECT_CALLS(expectedChart(DrawCalendar::drawDateCountText(3399),
                               countUpTo(state.history, 3399), 0, 0.1, 161),
                 calls);
    for (int n = 1; n <= 6; ++n)
        EXPECT_CONTAINS_CALLS(
            {lineCall(12 * n + 49, 355, 12 * n + 49, 15, PenStyle::solid, 3, purple)}, calls);
}

TEST_F(FrequencyChartTest, ExitReturnsToTheSelectionWithItsDraw)
{
    showChart({cmd::oneDrawBack, cmd::oneDrawBack});
    click(exitChart);
    EXPECT_EQ(session().activeView, ViewKind::chartDateSelect);
    // Two steps back from draw 355, the latest.
    EXPECT_EQ(session().selectedDraw, 353);
    // The chart follows the selection each time it opens.
    click(firstEnteredDraw);
    click(viewChart);
    record();
    innermost().paintAll();
    EXPECT_CONTAINS_CALLS({textCall(51, 415, "Saturday May  5, 1990         (1 Draw)", blue)},
                          recorder.calls());
}

} // namespace
} // namespace lotto
