/*
 * Checks the drawing calls of the overdue chart window against pixel positions worked out here
 * from bar heights. One helper opens the window and records a single repaint. The recorded list
 * then goes either to a lookup that picks out single bars, for the built-in history, or to a
 * comparison with a whole expected chart, for the small histories. Both ways share the same
 * geometry: the base line is at y 355 and number n stands at x 12 * n + 44.
 */
#include "core/command_ids.h"
#include "core/overdue_cases.h"
#include "support/bar_chart_calls.h"
#include "support/canvas_assert.h"
#include "support/draw_test_support.h"
#include "support/program_fixture.h"
#include "windows/overdue_chart_window.h"

#include <optional>
#include <string>
#include <vector>

namespace lotto {
namespace {

constexpr int openButton = cmd::openOverdueChart;

// The whole chart as the window must draw it for the given bar heights.
std::vector<CanvasCall> expectedChart(const OverdueHeights& heights)
{
    using namespace colours;
    std::vector<CanvasCall> calls = testing::barChartFrameCalls(yellow);
    calls.push_back(textColourCall(darkBlue));
    for (int k = 0; k <= 10; ++k) {
        const int y = 33 * k;
        if (k > 0)
            calls.push_back(lineCall(36, 355 - y, 39, 355 - y, PenStyle::solid, 1, blue));
        // One-digit labels get a leading blank so that they are as long as "10". Label 10 lands at
        // y 17, its tick at y 25.
        calls.push_back(textCall(18, 347 - y, (k < 10 ? " " : "") + std::to_string(k), darkBlue));
    }
    // Bars are expected from 48 down to 1, so from x 620 leftwards to x 56.
    for (int n = 48; n >= 1; --n) {
        const int x = 12 * n + 44;
        // A zero height still leaves a mark, one pixel downwards from the base line, and has no
        // guide.
        if (heights[n] == 0) {
            calls.push_back(lineCall(x, 355, x, 356, PenStyle::solid, 3, darkRed));
        } else {
            // Height 33 gives top 322, with the dotted guide one pixel above it at y 321.
            const int top = 355 - heights[n];
            calls.push_back(lineCall(x, 355, x, top, PenStyle::solid, 3, darkRed));
            calls.push_back(lineCall(45, top - 1, x, top - 1, PenStyle::dot, 1, magenta));
        }
    }
    return calls;
}

// The bar of `number` as drawn: its top, and the y of the guide drawn right after it, if any.
struct DrawnBar
{
    int top = 0;
    std::optional<int> guideY;
};

// Returns the first bar in the number's column, or nullopt when none was drawn.
std::optional<DrawnBar> drawnBar(const std::vector<CanvasCall>& calls, int number)
{
    const int x = 12 * number + 44;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const CanvasCall& c = calls[i];
        if (c.op != CanvasCall::Op::line || c.colour != colours::darkRed || c.width != 3 ||
            c.x1 != x || c.x2 != x || c.y1 != 355)
            continue;
        DrawnBar bar{c.y2, std::nullopt};
        // The guide counts only as the very next call and only if it ends at this bar's x; the
        // size check comes first so that a bar in last place is not read past.
        if (i + 1 < calls.size() && calls[i + 1].style == PenStyle::dot &&
            calls[i + 1].op == CanvasCall::Op::line && calls[i + 1].x2 == x)
            bar.guideY = calls[i + 1].y1;
        return bar;
    }
    return std::nullopt;
}

class OverdueChartTest : public testing::ProgramFixture
{
protected:
    // Opens the chart from the main window and records one repaint of it.
    const std::vector<CanvasCall>& openAndRecord()
    {
        click(openButton);
        EXPECT_EQ(session().activeView, ViewKind::overdueChart);
        record();
        innermost().requestRepaint();
        settle();
        return recorder.calls();
    }
};

TEST_F(OverdueChartTest, builtInHistoryRatesTwelveHighestAndTwentyNineLowest)
{
    const auto& calls = openAndRecord();

    for (const OverdueBar& b : builtInTallestBars) {
        const auto bar = drawnBar(calls, b.number);
        ASSERT_TRUE(bar) << "number " << b.number;
        EXPECT_EQ(bar->top, 355 - b.height) << "number " << b.number;
        EXPECT_EQ(bar->guideY, 354 - b.height) << "number " << b.number;
    }
    const auto lowest = drawnBar(calls, builtInLowestNumber);
    ASSERT_TRUE(lowest);
    // 356 is the mark of a bar with zero height.
    EXPECT_EQ(lowest->top, 356);
    EXPECT_FALSE(lowest->guideY);

    // Only number 12 reaches the top, and 15 and 19 follow it.
    for (int n = 1; n <= 48; ++n) {
        if (isBuiltInTallest(n))
            continue;
        const auto bar = drawnBar(calls, n);
        ASSERT_TRUE(bar) << "number " << n;
        // Y grows downwards, so a top at or below the third tallest bar's means a bar no higher
        // than that one.
        EXPECT_GE(bar->top, 355 - builtInTallestBars[2].height) << "number " << n;
    }
}

// Histories the built-in one never shows, each drawn in full.
TEST_F(OverdueChartTest, smallHistoriesDrawTheirWholeChart)
{
    for (const OverdueSmallHistory& c : overdueSmallHistories()) {
        SCOPED_TRACE(c.name);
        restartWith(c.history());
        EXPECT_CALLS(expectedChart(heightsBy(c.height)), openAndRecord());
    }
}

} // namespace
} // namespace lotto
