#include "analyses/frequency_analyzer_window.h"
#include "support/canvas_assert.h"
#include "support/draw_test_support.h"
#include "support/program_fixture.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

namespace lotto {
namespace {

using Counts = std::array<int, 49>; // by number 1..48

constexpr int openButton = 1000;
constexpr int exitButton = 1013;
int periodButton(int period)
{
    return 716 + period;
}

// How often each number stands in RecentTable rows first..208, counted straight from the table.
Counts countRows(const DrawHistory& history, int first)
{
    Counts counts{};
    for (int row = first; row <= 208; ++row)
        for (int column = 1; column <= 6; ++column)
            if (int n = history.recent(row, column); n != 0)
                ++counts[n];
    return counts;
}

// The whole chart as the window must draw it, for the given counts and scale figures.
std::vector<CanvasCall> expectedChart(const std::string& title, const Counts& counts, int low,
                                      int scale, int step)
{
    using namespace colours;
    std::vector<CanvasCall> calls{
        backColourCall(lightGrey),
        boxCall(1, 1, 637, 439, 3, red),
        lineCall(38, 357, 630, 357, PenStyle::solid, 3, darkGreen),
        textColourCall(yellow),
    };
    for (int n = 1; n <= 48; ++n) {
        const std::string label = rightAligned(n, 2);
        calls.push_back(textCall(12 * n + 40, 363, label.substr(0, 1), yellow));
        calls.push_back(textCall(12 * n + 40, 376, label.substr(1, 1), yellow));
    }
    calls.push_back(lineCall(40, 5, 40, 356, PenStyle::solid, 3, darkGreen));
    calls.push_back(textColourCall(darkRed));
    calls.push_back(textCall(450, 5, title, darkRed));
    calls.push_back(textColourCall(darkBlue));
    for (int k = 1; k * scale < 335; ++k) {
        const int y = k * scale;
        if ((low + k) % step == 0) {
            calls.push_back(textCall(8, 347 - y, rightAligned(low + k, 3), darkBlue));
            calls.push_back(lineCall(35, 355 - y, 39, 355 - y, PenStyle::solid, 1, purple));
        } else {
            calls.push_back(lineCall(37, 355 - y, 39, 355 - y, PenStyle::solid, 1, purple));
        }
    }
    calls.push_back(textCall(8, 350, rightAligned(low, 3), darkBlue));
    for (int n = 48; n >= 1; --n) {
        const int x = 12 * n + 44;
        const int height = (counts[n] - low) * scale;
        const int top = height == 0 ? 356 : 355 - height;
        calls.push_back(lineCall(x, 355, x, top, PenStyle::solid, 3, purple));
        if (counts[n] != low)
            calls.push_back(lineCall(41, top, x, top, PenStyle::dot, 1, magenta));
    }
    return calls;
}

// The top of each number's bar as drawn.
std::array<int, 49> drawnBarTops(const std::vector<CanvasCall>& calls)
{
    std::array<int, 49> tops{};
    for (const CanvasCall& call : calls)
        if (call.op == CanvasCall::Op::line && call.width == 3 && call.colour == colours::purple &&
            call.x1 == call.x2 && call.y1 == 355 && (call.x1 - 44) % 12 == 0)
            tops[(call.x1 - 44) / 12] = call.y2;
    return tops;
}

class FrequencyAnalyzerTest : public testing::ProgramFixture
{
protected:
    // Opens the window from the main window and records the repaint that the period button
    // asks for.
    const std::vector<CanvasCall>& showPeriod(int period)
    {
        click(openButton);
        record();
        click(periodButton(period));
        return recorder.calls();
    }
};

const char* const periodTitles[] = {"",
                                    "Past 4 Years (208 Draws)",
                                    "Past 2 Years (104 Draws)",
                                    "Past Year (52 Draws)",
                                    "Past 6 Months (26 Draws)",
                                    "Past 3 Months (13 Draws)"};

struct Figures
{
    int period;
    int high;
    int low;
    int scale;
    int step;
};

TEST_F(FrequencyAnalyzerTest, BuiltInHistoryChartsEachPeriodOnItsFigures)
{
    const Figures table[] = {
        {1, 35, 11, 13, 2}, {2, 23, 6, 19, 1}, {3, 14, 2, 27, 1},
        {4, 6, 1, 66, 1},   {5, 4, 0, 82, 1},
    };
    for (const Figures& f : table) {
        SCOPED_TRACE(periodTitles[f.period]);
        const auto& calls = showPeriod(f.period);
        const Counts counts = countRows(state.history, DrawHistory::periodFirstRow(f.period));

        EXPECT_CALLS(expectedChart(periodTitles[f.period], counts, f.low, f.scale, f.step), calls);
        // The tallest bar stands for H, and a bar at L is the one-pixel stub under the axis.
        const auto tops = drawnBarTops(calls);
        EXPECT_EQ(*std::min_element(tops.begin() + 1, tops.end()),
                  355 - (f.high - f.low) * f.scale);
        EXPECT_EQ(*std::max_element(tops.begin() + 1, tops.end()), 356);

        const FrequencyAnalysis analysis = analyseFrequency(state.history, session());
        EXPECT_EQ(analysis.high, f.high);
        EXPECT_EQ(analysis.low, f.low);
        EXPECT_EQ(analysis.scale, f.scale);
        EXPECT_EQ(analysis.labelStep, f.step);

        click(exitButton);
    }
}

TEST_F(FrequencyAnalyzerTest, EmptyWeekOfTheFourYearsAddsNoNumberButIsOneOfTheDraws)
{
    const auto& calls = showPeriod(1);
    // Read the counts back off the bars: L = 11 at the stub, 13 pixels per draw above it.
    int drawn = 0;
    const auto tops = drawnBarTops(calls);
    for (int n = 1; n <= 48; ++n)
        drawn += 11 + (tops[n] == 356 ? 0 : (355 - tops[n]) / 13);
    EXPECT_EQ(drawn, 6 * 208 - 6);
    EXPECT_CONTAINS_CALLS({textCall(450, 5, "Past 4 Years (208 Draws)", colours::darkRed)}, calls);

    const FrequencyAnalysis analysis = analyseFrequency(state.history, session());
    EXPECT_EQ(std::accumulate(analysis.counts.begin(), analysis.counts.end(), 0), 6 * 208 - 6);
}

TEST_F(FrequencyAnalyzerTest, OpeningShowsTheFourYearsWhateverPeriodWasChosenBefore)
{
    click(openButton);
    click(periodButton(5));
    ASSERT_EQ(session().period, 5);
    click(exitButton);

    click(openButton);
    EXPECT_EQ(session().period, 1);
    record();
    innermost().paintAll();
    EXPECT_CONTAINS_CALLS({textCall(450, 5, "Past 4 Years (208 Draws)", colours::darkRed)},
                          recorder.calls());
}

struct SmallHistory
{
    const char* name;
    std::vector<Draw> draws;
    int period;
    int high;
    int low;
    int scale;
    int step;
};

std::vector<Draw> repeated(int times, Draw d)
{
    return std::vector<Draw>(times, d);
}

// The 48 numbers, each once, in eight draws.
std::vector<Draw> everyNumberOnce()
{
    std::vector<Draw> draws;
    for (int first = 1; first <= 48; first += 6)
        draws.push_back(makeDraw({first, first + 1, first + 2, first + 3, first + 4, first + 5}));
    return draws;
}

TEST_F(FrequencyAnalyzerTest, SmallHistoriesKeepTheChartInsideThePlot)
{
    const SmallHistory table[] = {
        // Nothing drawn at all: H is held at 1, so the scale spans one draw.
        {"every count 0", repeated(208, Draw{}), 1, 1, 0, 331, 1},
        {"no count above 1", concat(repeated(207, Draw{}), {makeDraw({1, 2, 3, 4, 5, 6})}), 1, 1, 0,
         331, 1},
        // No spread between lowest and highest: the scale spans one draw above the common
        // count, every bar is a stub.
        {"all counts equal", everyNumberOnce(), 5, 1, 1, 331, 1},
        {"all counts equal twice", concat(everyNumberOnce(), everyNumberOnce()), 3, 2, 2, 331, 1},
        // The widest spread a period allows: one pixel per draw, labels every 17 draws.
        {"one pixel per draw", repeated(208, makeDraw({6, 5, 4, 3, 2, 1})), 1, 208, 0, 1, 17},
        // The draws before the period count for nothing.
        {"only the period's rows",
         concat(
             repeated(195, makeDraw({43, 44, 45, 46, 47, 48})),
             concat(repeated(12, makeDraw({1, 2, 3, 4, 5, 6})), {makeDraw({7, 8, 9, 10, 11, 12})})),
         5, 12, 0, 27, 1},
    };
    for (const SmallHistory& h : table) {
        SCOPED_TRACE(h.name);
        restartWith(DrawHistory(h.draws));
        click(openButton);
        record();
        click(periodButton(h.period));
        const Counts counts = countRows(state.history, DrawHistory::periodFirstRow(h.period));

        EXPECT_CALLS(expectedChart(periodTitles[h.period], counts, h.low, h.scale, h.step),
                     recorder.calls());

        const FrequencyAnalysis analysis = analyseFrequency(state.history, session());
        EXPECT_EQ(analysis.high, h.high);
        EXPECT_EQ(analysis.low, h.low);
        EXPECT_EQ(analysis.scale, h.scale);
        EXPECT_EQ(analysis.labelStep, h.step);
    }
}

} // namespace
} // namespace lotto
