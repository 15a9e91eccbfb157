#include "analyses/overdue_chart_window.h"
#include "support/canvas_assert.h"
#include "support/draw_test_support.h"
#include "support/program_fixture.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lotto {
namespace {

constexpr int openButton = 1003;

using Heights = std::array<int, 49>; // bar height by number 1..48

Heights heightsBy(const std::function<int(int)>& heightOf)
{
    Heights heights{};
    for (int n = 1; n <= 48; ++n)
        heights[n] = heightOf(n);
    return heights;
}

// The whole chart as the window must draw it for the given bar heights.
std::vector<CanvasCall> expectedChart(const Heights& heights)
{
    using namespace colours;
    std::vector<CanvasCall> calls{
        backColourCall(lightGrey),
        boxCall(1, 1, 637, 439, 3, red),
        lineCall(38, 357, 630, 357, PenStyle::solid, 3, darkGreen),
        textColourCall(yellow),
    };
    for (int n = 1; n <= 48; ++n) {
        const std::string label = (n < 10 ? " " : "") + std::to_string(n);
        calls.push_back(textCall(12 * n + 40, 363, label.substr(0, 1), yellow));
        calls.push_back(textCall(12 * n + 40, 376, label.substr(1, 1), yellow));
    }
    calls.push_back(lineCall(40, 5, 40, 356, PenStyle::solid, 3, darkGreen));
    calls.push_back(textColourCall(darkBlue));
    for (int k = 0; k <= 10; ++k) {
        const int y = 33 * k;
        if (k > 0)
            calls.push_back(lineCall(36, 355 - y, 39, 355 - y, PenStyle::solid, 1, blue));
        calls.push_back(textCall(18, 347 - y, (k < 10 ? " " : "") + std::to_string(k), darkBlue));
    }
    for (int n = 48; n >= 1; --n) {
        const int x = 12 * n + 44;
        if (heights[n] == 0) {
            calls.push_back(lineCall(x, 355, x, 356, PenStyle::solid, 3, darkRed));
        } else {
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

std::optional<DrawnBar> drawnBar(const std::vector<CanvasCall>& calls, int number)
{
    const int x = 12 * number + 44;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const CanvasCall& c = calls[i];
        if (c.op != CanvasCall::Op::line || c.colour != colours::darkRed || c.width != 3 ||
            c.x1 != x || c.x2 != x || c.y1 != 355)
            continue;
        DrawnBar bar{c.y2, std::nullopt};
        if (i + 1 < calls.size() && calls[i + 1].style == PenStyle::dot &&
            calls[i + 1].op == CanvasCall::Op::line && calls[i + 1].x2 == x)
            bar.guideY = calls[i + 1].y1;
        return bar;
    }
    return std::nullopt;
}

// 208 weekly draws; the RecentTable then holds draw r - 1 in row r.
DrawHistory historyOfRows(const std::function<Draw(int row)>& drawInRow)
{
    std::vector<Draw> draws;
    for (int row = 1; row <= 208; ++row)
        draws.push_back(drawInRow(row));
    return DrawHistory(std::move(draws));
}

// 208 weekly draws in which, in each age block k, numbers 1..split are drawn first[k] times and
// the others rest[k] times; the block's remaining weeks are empty.
DrawHistory historyWithBlockCounts(std::array<int, 5> first, int split, std::array<int, 5> rest)
{
    const int blockRows[] = {104, 52, 26, 13, 13};
    std::vector<Draw> draws;
    for (int k = 0; k < 5; ++k) {
        std::vector<int> cells;
        for (int n = 1; n <= 48; ++n)
            cells.insert(cells.end(), static_cast<std::size_t>(n <= split ? first[k] : rest[k]), n);
        EXPECT_EQ(cells.size() % 6, 0u);
        const std::size_t rows = cells.size() / 6;
        EXPECT_LE(rows, static_cast<std::size_t>(blockRows[k]));
        // The copies of a number are adjacent and never more than `rows`, so taking every
        // rows-th cell never puts a number twice into one draw.
        for (std::size_t r = 0; r < rows; ++r) {
            Draw d;
            for (std::size_t i = 0; i < 6; ++i)
                d.numbers[i] = static_cast<std::uint8_t>(cells[r + i * rows]);
            draws.push_back(d);
        }
        draws.resize(draws.size() + static_cast<std::size_t>(blockRows[k]) - rows);
    }
    return DrawHistory(std::move(draws));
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

    struct Bar
    {
        int number;
        int height;
    };
    for (const Bar& b : {Bar{12, 328}, Bar{15, 324}, Bar{19, 316}}) {
        const auto bar = drawnBar(calls, b.number);
        ASSERT_TRUE(bar) << "number " << b.number;
        EXPECT_EQ(bar->top, 355 - b.height) << "number " << b.number;
        EXPECT_EQ(bar->guideY, 354 - b.height) << "number " << b.number;
    }
    const auto lowest = drawnBar(calls, 29);
    ASSERT_TRUE(lowest);
    EXPECT_EQ(lowest->top, 356);
    EXPECT_FALSE(lowest->guideY);

    // Only number 12 reaches the top, and 15 and 19 follow it.
    for (int n = 1; n <= 48; ++n) {
        if (n == 12 || n == 15 || n == 19)
            continue;
        const auto bar = drawnBar(calls, n);
        ASSERT_TRUE(bar) << "number " << n;
        EXPECT_GE(bar->top, 355 - 316) << "number " << n;
    }

    const OverdueAnalysis chart = analyseOverdue(state.history);
    EXPECT_NEAR(chart.lowestScore, -3.391, 0.0005);
    EXPECT_NEAR(chart.highestScore, 0.962, 0.0005);
    EXPECT_DOUBLE_EQ(chart.overdueScore[29], 0.0);
    EXPECT_EQ(chart.low, 0.0);
    EXPECT_NEAR(chart.high, 4.353, 0.0005);
    EXPECT_EQ(chart.scale, 76);
    EXPECT_EQ(chart.barFactor, 19.0);
}

// Histories the built-in one never shows, each drawn in full.
TEST_F(OverdueChartTest, smallHistoriesDrawTheirWholeChart)
{
    const auto all = [](int height) { return [height](int) { return height; }; };
    struct Case
    {
        const char* name;
        std::function<DrawHistory()> history;
        int scale;
        std::function<int(int)> height;
    };
    const Case cases[] = {
        // Every score is 15 x 0.125 = 1.875: none is negative, so nothing is shifted.
        {"every week empty, every count 0",
         [] { return historyOfRows([](int) { return Draw{}; }); }, 176, all(328)},
        // Each number as often as the blocks allow for all 48 alike: 13, 6, 3, 1 and 1 times.
        // Every score is 1/31.2, so the scale is far above 331 pixels per unit.
        {"all counts equal",
         [] {
             return historyWithBlockCounts({13, 6, 3, 1, 1}, 48, {13, 6, 3, 1, 1});
         },
         10327, all(328)},
        // Scores 1.865 and 1.875 lie within one bar step of 4 / 44 units.
        {"scores less than one bar step apart share a height",
         [] {
             return historyOfRows([](int row) {
                 return row == 1 ? makeDraw({1, 2, 3, 4, 5, 6}) : Draw{};
             });
         },
         176, all(328)},
        // The empty week 26 adds to no count: numbers 1 to 6 stand in the other 103 weeks.
        {"an empty week in the oldest block",
         [] {
             return historyOfRows([](int row) {
                 return row <= 104 && row != 26 ? makeDraw({1, 2, 3, 4, 5, 6}) : Draw{};
             });
         },
         176, [](int n) { return n <= 6 ? 152 : 328; }},
        // Every number has the score 1.875 - 587/312 < 0: after the shift all are 0.
        {"all scores equal and negative",
         [] {
             return historyWithBlockCounts({37, 12, 2, 0, 1}, 9, {5, 4, 2, 2, 1});
         },
         1, all(0)},
        // The same score reached by two ways of counting, which differ in the last bit: a
        // spread of 6e-17 that would call for a scale beyond 16 bits.
        {"all scores equal but for rounding",
         [] {
             return historyWithBlockCounts({33, 13, 2, 0, 1}, 12, {5, 4, 2, 2, 1});
         },
         32767, all(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartWith(c.history());
        EXPECT_CALLS(expectedChart(heightsBy(c.height)), openAndRecord());

        const OverdueAnalysis chart = analyseOverdue(state.history);
        EXPECT_EQ(chart.scale, c.scale);
        EXPECT_EQ(chart.barFactor, c.scale * 0.25);
        EXPECT_EQ(chart.low, 0.0);
    }
}

// Dividing by the weeks that hold numbers (103) would move the score by 1e-4, too little to
// change a bar here, so the score itself is checked.
TEST(OverdueAnalysisTest, emptyWeekCountsForNoNumberButStaysInItsBlock)
{
    DrawHistory history = historyOfRows([](int row) {
        return row <= 104 && row != 26 ? makeDraw({1, 2, 3, 4, 5, 6}) : Draw{};
    });
    history.rebuildRecentTable();
    const OverdueAnalysis chart = analyseOverdue(history);
    EXPECT_DOUBLE_EQ(chart.overdueScore[1], 1.875 - 103.0 / 104.0);
    EXPECT_DOUBLE_EQ(chart.overdueScore[7], 1.875);
}

TEST(OverdueScaleTest, keepsTheSpreadInsideThePlot)
{
    struct Case
    {
        double spread;
        int scale;
    };
    const Case cases[] = {
        {4.353, 76}, // the built-in history
        {331.0, 1},  // exactly the plot
        {400.0, 1},  // wider than the plot: one pixel per unit
        {0.0102, 32450},
        {0.0101, 32767}, // too fine for 16 bits
        {5.551115123125783e-17, 32767},
        {0.0, 1}, // every number rated the same
    };
    for (const Case& c : cases)
        EXPECT_EQ(overdueScale(c.spread), c.scale) << c.spread;
}

} // namespace
} // namespace lotto
