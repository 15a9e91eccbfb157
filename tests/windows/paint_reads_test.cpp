// Painting a window only reads: whatever was clicked or chosen before, a paint leaves the
// session and what the window shows as they were, and a second paint draws exactly what the
// first one drew.
#include "core/command_ids.h"
#include "support/canvas_assert.h"
#include "support/program_fixture.h"

#include <QPoint>
#include <tuple>
#include <vector>

namespace lotto {
namespace {

auto fieldsOf(const SessionState& s)
{
    return std::tuple(static_cast<int>(s.activeView), s.testedNumber, s.period, s.selectedDraw,
                      s.selectionEnd, s.selectedRow);
}

// The client point at the middle of number n's cell in the draw entry grid.
QPoint entryCell(int n)
{
    return {41 * ((n - 1) / 7) + 60, 39 * ((n - 1) % 7) + 158};
}

struct Case
{
    const char* name;
    std::vector<int> buttons;   // clicked in turn, from the main window on
    std::vector<QPoint> clicks; // then these client points of the innermost window
    int testedNumber = 0;       // then, when not 0, the tested number set without a command
};

const Case cases[] = {
    {"Frequency Analyzer", {cmd::openFrequencyAnalyzer}, {}},
    {"Regression Analyzer", {cmd::openRegressionAnalyzer, cmd::numberUp}, {}},
    // The pick is applied when it is made and when a command repaints, not by the paint: a
    // number set in between stays.
    {"Conjunction Analyzer with a pick pending",
     {cmd::openConjunctionAnalyzer, cmd::periodYear},
     {{62, 100}},
     30},
    {"Overdue Chart", {cmd::openOverdueChart}, {}},
    {"Patterns after a row click", {cmd::openPatterns}, {{300, 7 * 12 + 20}}, 30},
    {"Skipping Habit Table", {cmd::openSkippingTable, cmd::numberUp}, {}},
    {"Random Number Generator", {cmd::openRandomGenerator, cmd::newRandomPick}, {}},
    {"chart date selection", {cmd::openChartDateSelect, cmd::oneDrawBack}, {}},
    {"graph date selection", {cmd::openGraphDateSelect, cmd::eightDrawsAhead}, {}},
    {"entry date selection", {cmd::openEntryDateSelect, cmd::oneDrawAhead}, {}},
    {"Frequency Chart", {cmd::openChartDateSelect, cmd::openSecondLevel}, {}},
    {"Trend Graph", {cmd::openGraphDateSelect, cmd::openSecondLevel}, {}},
    // Picks, a drop that wiped out a frame and a click on the empty cell: none of them is
    // taken up again by a paint.
    {"draw entry after picks and a drop",
     {cmd::openEntryDateSelect, cmd::oneDrawAhead, cmd::openSecondLevel},
     {entryCell(5), entryCell(17), entryCell(48), entryCell(17), {300, 400}}},
    {"draw entry of a stored draw after a drop",
     {cmd::openEntryDateSelect, cmd::openSecondLevel},
     {entryCell(1), entryCell(1)}},
};

class PaintReadsTest : public testing::ProgramFixture
{
};

TEST_F(PaintReadsTest, PaintChangesNothingAndDrawsTheSameTwice)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartWith(builtInHistory());
        for (int id : c.buttons)
            click(id);
        for (const QPoint at : c.clicks)
            clickClient(at.x(), at.y());
        if (c.testedNumber != 0)
            session().testedNumber = c.testedNumber;
        settle();

        const auto before = fieldsOf(session());
        const ViewDescription shown = innermost().description();
        const std::vector<int> picks(state.randomPicks.begin(), state.randomPicks.end());
        record();
        innermost().paintAll();
        const std::vector<CanvasCall> first = recorder.calls();
        EXPECT_EQ(fieldsOf(session()), before);
        const ViewDescription after = innermost().description();
        EXPECT_EQ(after.facts, shown.facts);
        EXPECT_EQ(after.rows, shown.rows);
        EXPECT_EQ(std::vector<int>(state.randomPicks.begin(), state.randomPicks.end()), picks);

        record();
        innermost().paintAll();
        EXPECT_CALLS(first, recorder.calls());
        EXPECT_EQ(fieldsOf(session()), before);
    }
}

} // namespace
} // namespace lotto
