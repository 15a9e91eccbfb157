/*
 * Drives the conjunction analyzer window through its real buttons, commands and clicks, and
 * compares the drawing calls it makes with lists written out here. The free functions build those
 * lists: the whole chart for an exact comparison, or the heading and the yellow label for a search
 * within a longer recording. Expected counts come from countPairs over the history under test,
 * while the scale figures come from tables of cases. The later tests follow the pending pick, an x
 * coordinate kept by the window that sets the session's tested number again whenever a repaint is
 * asked for.
 */
#include "core/command_ids.h"
#include "core/conjunction_cases.h"
#include "support/bar_chart_calls.h"
#include "support/canvas_assert.h"
#include "support/draw_test_support.h"
#include "support/program_fixture.h"
#include "windows/conjunction_analyzer_window.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace lotto {
namespace {

// A compile-time constant, because it is the template argument that tells PeriodChartFixture which
// button showPeriod presses.
constexpr int openButton = cmd::openConjunctionAnalyzer;
constexpr int exitButton = cmd::exitFirstLevel;
using testing::periodButton;

// The whole chart as the window must draw it, for the given counts and scale figures.
std::vector<CanvasCall> expectedChart(int period, int tested, const Pairs& pairs, int low,
                                      int scale, int step)
{
    using namespace colours;
    // Only the tested number's label is yellow.
    std::vector<CanvasCall> calls = testing::barChartFrameCalls(darkRed, tested, yellow);
    // Colour changes are recorded calls too, so setting a colour at another point, or once more,
    // fails the exact comparison even if the picture is the same.
    calls.push_back(textColourCall(darkRed));
    calls.push_back(textCall(230, 5, conjunctionPeriodTitles[period], darkRed));
    calls.push_back(textColourCall(yellow));
    calls.push_back(textCall(480, 5, rightAligned(tested, 2), yellow));
    calls.push_back(textCall(558, 5, rightAligned(pairs.drawn, 3), yellow));
    calls.push_back(textColourCall(purple));
    calls.push_back(textCall(420, 5, "Number:", purple));
    calls.push_back(textCall(510, 5, "Drawn:", purple));
    // The singular is for exactly one draw; a count of 0 reads "Times".
    calls.push_back(textCall(590, 5, pairs.drawn == 1 ? "Time" : "Times", purple));
    // Count low + k lies k x scale pixels above the base line at y 355. With scale 45 the last k
    // is 7, at 315, since 8 x 45 = 360 ends the loop.
    for (int k = 1; k * scale < 360; ++k) {
        const int y = k * scale;
        // The step applies to the count itself, not to k: with low 3 and step 5 the first label is
        // at k = 2, for count 5. The limit of 340 keeps the topmost label at y 8 or lower on the
        // canvas.
        if ((low + k) % step == 0 && y < 340) {
            calls.push_back(textCall(8, 347 - y, rightAligned(low + k, 3), purple));
            calls.push_back(lineCall(36, 355 - y, 40, 355 - y, PenStyle::solid, 1, purple));
        }
    }
    // The lowest count is labelled whatever the step, without a tick, and at y 348, one pixel
    // below where the formula of the loop would put it.
    calls.push_back(textCall(8, 348, rightAligned(low, 3), purple));
    // The tested number's column stays empty.
    return concat(calls,
                  testing::barCalls(pairs.counts, low, scale,
                                    {.colour = darkBlue, .guideLeft = 44, .skipped = tested}));
}

// The highest bar top drawn (the smallest y), i.e. the bar of H.
int tallestBarTop(const std::vector<CanvasCall>& calls)
{
    // 356 is where the stub of a bar without height ends, so a chart of stubs alone returns 356.
    int top = 356;
    // Width, colour and the start at y 355 together pick out the bars: the guides are magenta and
    // 1 wide, the axes dark green.
    for (const CanvasCall& call : calls)
        if (call.op == CanvasCall::Op::line && call.width == 3 &&
            call.colour == colours::darkBlue && call.y1 == 355)
            top = std::min(top, call.y2);
    return top;
}

// The heading after the period title: the tested number, its draws and "Time" or "Times".
std::vector<CanvasCall> heading(int tested, int drawn)
{
    using namespace colours;
    // The order matters, as containsCalls looks for one unbroken run: both yellow figures come
    // before the three purple words.
    return {textColourCall(yellow),
            textCall(480, 5, rightAligned(tested, 2), yellow),
            textCall(558, 5, rightAligned(drawn, 3), yellow),
            textColourCall(purple),
            textCall(420, 5, "Number:", purple),
            textCall(510, 5, "Drawn:", purple),
            textCall(590, 5, drawn == 1 ? "Time" : "Times", purple)};
}

// The yellow label of the tested number, its digits one above the other.
std::vector<CanvasCall> testedLabel(int tested)
{
    // A number below 10 has a blank as its upper character: 2 gives " 2", so a blank is drawn at y
    // 363 and the digit at y 376.
    const std::string label = rightAligned(tested, 2);
    const int x = 12 * tested + 40;
    return {textColourCall(colours::yellow), textCall(x, 363, label.substr(0, 1), colours::yellow),
            textCall(x, 376, label.substr(1, 1), colours::yellow)};
}

class ConjunctionAnalyzerTest : public testing::PeriodChartFixture<openButton>
{
protected:
    // Usable only while the analyzer is the innermost window; with another one there the cast to a
    // reference throws std::bad_cast.
    ConjunctionAnalyzerWindow& window()
    {
        return dynamic_cast<ConjunctionAnalyzerWindow&>(innermost());
    }
};

TEST_F(ConjunctionAnalyzerTest, BuiltInHistoryChartsNumberOneOverEachPeriod)
{
    ASSERT_EQ(session().testedNumber, 1);
    for (const ConjunctionFigures& f : builtInConjunctionFigures) {
        SCOPED_TRACE(conjunctionPeriodTitles[f.period]);
        // This is a reference handed on from the fixture's recorder, so it is read before the next
        // round records again.
        const auto& calls = showPeriod(f.period);
        const Pairs pairs = countPairs(state.history, DrawHistory::periodFirstRow(f.period), 1);
        ASSERT_EQ(pairs.drawn, f.drawn);

        EXPECT_CALLS(expectedChart(f.period, 1, pairs, f.low, f.scale, 1), calls);
        // Checks the table's high count, which expectedChart does not take: the tallest bar must
        // rise (high - low) x scale above y 355.
        EXPECT_EQ(tallestBarTop(calls), 355 - (f.high - f.low) * f.scale);
        // A period button leaves no pick pending: the figures are those of the session's
        // tested number.
        EXPECT_EQ(window().pickX(), noPick);

        // Back to the main window, where showPeriod finds the open button in the next round.
        click(exitButton);
    }
}

TEST_F(ConjunctionAnalyzerTest, FourYearScaleOfNumberOneIsLabelledOneToSeven)
{
    const auto& calls = showPeriod(1);
    std::vector<CanvasCall> scale;
    // The positions for scale 45: count 1 at 347 - 45 = 302 with its tick 8 lower, then 45 higher
    // for each count, up to count 7 at y 32.
    for (int count = 1, y = 302; count <= 7; ++count, y -= 45) {
        scale.push_back(textCall(8, y, rightAligned(count, 3), colours::purple));
        scale.push_back(lineCall(36, y + 8, 40, y + 8, PenStyle::solid, 1, colours::purple));
    }
    scale.push_back(textCall(8, 348, "  0", colours::purple));
    EXPECT_CONTAINS_CALLS(scale, calls);
    EXPECT_CONTAINS_CALLS(heading(1, 26), calls);
}

TEST_F(ConjunctionAnalyzerTest, NumberMissingFromThePeriodGetsTheOneCountScale)
{
    const int missing = numberMissingFromThreeMonths(state.history);
    // Zero would also make barChartFrameCalls highlight no label, so the expected chart would not
    // be that of a tested number.
    ASSERT_NE(missing, 0);
    session().testedNumber = missing;

    const auto& calls = showPeriod(5);
    // With no draws to count, each bar is a stub and no guide is drawn. At scale 317 only count 1
    // fits, as 2 x 317 is past the plot.
    EXPECT_CALLS(expectedChart(5, missing, Pairs{}, 0, 317, 1), calls);
    EXPECT_CONTAINS_CALLS(heading(missing, 0), calls);
    const std::vector<CanvasCall> scale{
        textCall(8, 30, "  1", colours::purple),
        lineCall(36, 38, 40, 38, PenStyle::solid, 1, colours::purple),
        textCall(8, 348, "  0", colours::purple)};
    EXPECT_CONTAINS_CALLS(scale, calls);
}

TEST_F(ConjunctionAnalyzerTest, OpeningShowsTheFourYearsAndKeepsTheTestedNumber)
{
    session().testedNumber = 17;
    // Leaves the session at period 5 first, so that finding period 1 after reopening shows that
    // opening resets it.
    click(openButton);
    click(periodButton(5));
    ASSERT_EQ(session().period, 5);
    click(exitButton);

    click(openButton);
    EXPECT_EQ(session().period, 1);
    EXPECT_EQ(session().testedNumber, 17);
    EXPECT_EQ(window().pickX(), noPick);
    record();
    // The recorder sees only what is drawn after record(), and opening came before it, so a full
    // paint is asked for.
    innermost().paintAll();
    EXPECT_CONTAINS_CALLS({textCall(230, 5, "Past 4 Years - 208 Draws", colours::darkRed)},
                          recorder.calls());
    EXPECT_CONTAINS_CALLS(testedLabel(17), recorder.calls());
}

TEST_F(ConjunctionAnalyzerTest, SmallHistoriesKeepTheChartInsideThePlot)
{
    for (const ConjunctionSmallHistory& h : conjunctionSmallHistories()) {
        SCOPED_TRACE(h.name);
        // The rebuilt main window has no analyzer open, so this loop needs no exit click between
        // cases.
        restartWith(DrawHistory(h.draws));
        session().testedNumber = h.tested;
        click(openButton);
        record();
        click(periodButton(h.period));
        const Pairs pairs =
            countPairs(state.history, DrawHistory::periodFirstRow(h.period), h.tested);
        ASSERT_EQ(pairs.drawn, h.drawn);
        EXPECT_CALLS(expectedChart(h.period, h.tested, pairs, h.low, h.scale, h.step),
                     recorder.calls());
        EXPECT_EQ(window().pickX(), noPick);
    }
}

TEST_F(ConjunctionAnalyzerTest, ClickInTheChartBandPicksTheNumberOfItsColumn)
{
    for (const ConjunctionClick& c : conjunctionClicks) {
        SCOPED_TRACE(::testing::Message() << "click at (" << c.x << "," << c.y << ")");
        // Each case starts from the same number, so a pick made by the case before cannot pass for
        // this one's result.
        session().testedNumber = testedBeforeClick;
        click(openButton);
        record();
        clickClient(c.x, c.y);

        EXPECT_EQ(session().testedNumber, c.tested);
        EXPECT_EQ(window().pickX(), c.accepted ? c.x : noPick);
        if (c.accepted) {
            // The window has just been opened and so shows period 1; the expected pairs are
            // counted from row 1 accordingly.
            const Pairs pairs = countPairs(state.history, 1, c.tested);
            EXPECT_CONTAINS_CALLS(heading(c.tested, pairs.drawn), recorder.calls());
            EXPECT_CONTAINS_CALLS(testedLabel(c.tested), recorder.calls());
        } else {
            EXPECT_TRUE(recorder.calls().empty()) << "an ignored click repainted";
        }
        click(exitButton);
    }
}

TEST_F(ConjunctionAnalyzerTest, PickedNumberHoldsAtEveryRepaintUntilAClickOutsideTheBand)
{
    click(openButton);
    // x 62 falls to number 2, whose label is drawn at 12 x 2 + 40 = 64 and whose bar stands at 68.
    clickClient(62, 100);
    ASSERT_EQ(session().testedNumber, 2);

    // Another tested number, then a repaint: the pending pick sets 2 again.
    innermost().command(cmd::numberToTestBase + 17);
    settle();
    EXPECT_EQ(session().testedNumber, 2);
    click(periodButton(3));
    EXPECT_EQ(session().testedNumber, 2);

    // A click below the labels withdraws the pick but leaves the tested number at 2; only then can
    // the command's 17 last.
    clickClient(300, 393);
    EXPECT_EQ(session().testedNumber, 2);
    innermost().command(cmd::numberToTestBase + 17);
    settle();
    EXPECT_EQ(session().testedNumber, 17);
}

// The pick is applied on the command path: by the click itself and by every command that
// repaints, before the paint it asks for has run.
TEST_F(ConjunctionAnalyzerTest, PickIsAppliedByTheClickAndByEveryRepaintingCommand)
{
    click(openButton);
    // The press goes straight to the window, with no settle() yet, so the number is seen to change
    // while the repaint is still pending.
    innermost().leftButtonDown(62, 100);
    EXPECT_EQ(session().testedNumber, 2);
    EXPECT_TRUE(innermost().repaintPending());
    settle();

    innermost().command(cmd::numberToTestBase + 17);
    EXPECT_EQ(session().testedNumber, 2);
    EXPECT_TRUE(innermost().repaintPending());
    // Clears the pending repaint, so the next one can only come from the command that follows.
    settle();

    // Withdrawn, the pick no longer holds the number.
    innermost().leftButtonDown(300, 393);
    // Counts up from the 2 left by the pick; were the pick still held, it would put 2 back.
    innermost().command(cmd::numberUp);
    EXPECT_EQ(session().testedNumber, 3);
}

} // namespace
} // namespace lotto
