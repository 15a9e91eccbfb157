/*
 * Checks the frequency analyzer by comparing the drawing calls it makes with a chart built here
 * from the same draws. The counts come from the history itself, while the lowest count, the pixels
 * per draw and the label step come from tables of expected figures, so a wrong scale shows even
 * when the counts are right. The tests click the window's buttons, record its painting, and then
 * compare the whole list of calls or read the bar heights back out of it.
 */
#include "core/command_ids.h"
#include "core/frequency_cases.h"
#include "support/bar_chart_calls.h"
#include "support/canvas_assert.h"
#include "support/draw_test_support.h"
#include "support/program_fixture.h"
#include "windows/frequency_analyzer_window.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace lotto {
namespace {

constexpr int openButton = cmd::openFrequencyAnalyzer;
constexpr int exitButton = cmd::exitFirstLevel;
using testing::periodButton;

// The whole chart as the window must draw it, for the given counts and scale figures.
std::vector<CanvasCall> expectedChart(const std::string& title, const FrequencyCounts& counts,
                                      int low, int scale, int step)
{
    using namespace colours;
    std::vector<CanvasCall> calls = testing::barChartFrameCalls(yellow);
    calls.push_back(textColourCall(darkRed));
    calls.push_back(textCall(450, 5, title, darkRed));
    calls.push_back(textColourCall(darkBlue));
    // Mark k stands k * scale pixels above the base line at y 355, and marks of 335 pixels or more
    // are left out. With low 11 and scale 13 the last is k = 25, the count 36, at y 355 - 325 =
    // 30.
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
    return concat(calls,
                  testing::barCalls(counts, low, scale, {.colour = purple, .guideLeft = 41}));
}

// The top of each number's bar as drawn.
std::array<int, 49> drawnBarTops(const std::vector<CanvasCall>& calls)
{
    // A number whose bar is missing keeps 0, which then passes for the tallest bar. Number 1
    // stands at x 56, giving index (56 - 44) / 12 = 1; entry 0 belongs to no number.
    std::array<int, 49> tops{};
    for (const CanvasCall& call : calls)
        if (call.op == CanvasCall::Op::line && call.width == 3 && call.colour == colours::purple &&
            call.x1 == call.x2 && call.y1 == 355 && (call.x1 - 44) % 12 == 0)
            tops[(call.x1 - 44) / 12] = call.y2;
    return tops;
}

using FrequencyAnalyzerTest = testing::PeriodChartFixture<openButton>;

TEST_F(FrequencyAnalyzerTest, BuiltInHistoryChartsEachPeriodOnItsFigures)
{
    for (const FrequencyFigures& f : builtInFrequencyFigures) {
        SCOPED_TRACE(frequencyPeriodTitles[f.period]);
        const auto& calls = showPeriod(f.period);
        const FrequencyCounts counts =
            countRows(state.history, DrawHistory::periodFirstRow(f.period));

        EXPECT_CALLS(expectedChart(frequencyPeriodTitles[f.period], counts, f.low, f.scale, f.step),
                     calls);
        // The tallest bar stands for H, and a bar at L is the one-pixel stub under the axis.
        const auto tops = drawnBarTops(calls);
        // Smaller y is higher up, so the minimum is the tallest bar. The search skips entry 0,
        // whose 0 would win it.
        EXPECT_EQ(*std::min_element(tops.begin() + 1, tops.end()),
                  355 - (f.high - f.low) * f.scale);
        EXPECT_EQ(*std::max_element(tops.begin() + 1, tops.end()), 356);

        click(exitButton);
    }
}

TEST_F(FrequencyAnalyzerTest, EmptyWeekOfTheFourYearsAddsNoNumberButIsOneOfTheDraws)
{
    const auto& calls = showPeriod(1);
    // Read the counts back off the bars: L = 11 at the stub, 13 pixels per draw above it.
    int drawn = 0;
    const auto tops = drawnBarTops(calls);
    // A top at y 290 gives (355 - 290) / 13 = 5 above the lowest count, so 16 draws.
    for (int n = 1; n <= 48; ++n)
        drawn += 11 + (tops[n] == 356 ? 0 : (355 - tops[n]) / 13);
    // Six numbers in each of 208 draws make 1248, less 6 for the empty week: 1242.
    EXPECT_EQ(drawn, 6 * 208 - 6);
    EXPECT_CONTAINS_CALLS({textCall(450, 5, "Past 4 Years (208 Draws)", colours::darkRed)}, calls);
}

TEST_F(FrequencyAnalyzerTest, OpeningShowsTheFourYearsWhateverPeriodWasChosenBefore)
{
    click(openButton);
    click(periodButton(5));
    // Without this the reopening would prove nothing, as the period might have been 1 all along.
    ASSERT_EQ(session().period, 5);
    click(exitButton);

    click(openButton);
    EXPECT_EQ(session().period, 1);
    record();
    innermost().paintAll();
    EXPECT_CONTAINS_CALLS({textCall(450, 5, "Past 4 Years (208 Draws)", colours::darkRed)},
                          recorder.calls());
}

TEST_F(FrequencyAnalyzerTest, SmallHistoriesKeepTheChartInsideThePlot)
{
    for (const FrequencySmallHistory& h : frequencySmallHistories()) {
        SCOPED_TRACE(h.name);
        restartWith(DrawHistory(h.draws));
        click(openButton);
        // Recording starts after the window has opened, so the calls compared are those the period
        // button causes.
        record();
        click(periodButton(h.period));
        const FrequencyCounts counts =
            countRows(state.history, DrawHistory::periodFirstRow(h.period));

        EXPECT_CALLS(expectedChart(frequencyPeriodTitles[h.period], counts, h.low, h.scale, h.step),
                     recorder.calls());
    }
}

} // namespace
} // namespace lotto
