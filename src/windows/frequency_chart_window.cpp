/*
 * Paints a bar chart of draw counts per number from an analysis made afresh out of the shared
 * history and session, so the window keeps no results of its own and each paint shows the current
 * state.
 */
#include "frequency_chart_window.h"

#include "bar_chart_parts.h"
#include "core/command_ids.h"
#include "core/frequency_chart_analysis.h"

namespace lotto {

FrequencyChartWindow::FrequencyChartWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::frequencyChart)
{
    static constexpr ButtonSpec buttons[] = {
        {cmd::exitSecondLevel, "Exit", 383, 396, 250, 40},
    };
    addButtons(buttons);
}

void FrequencyChartWindow::paint(Canvas& canvas)
{
    const FrequencyChartAnalysis chart = analyseFrequencyChart(state.history, state.session);

    drawNumberAxis(canvas, colours::yellow, frequencyChartShift);

    canvas.setTextColour(colours::darkBlue);
    canvas.drawText(50, 5, "Number of Times Numbers Drawn");
    canvas.drawText(5, 395, "From:");
    canvas.drawText(22, 415, "To:");
    canvas.setTextColour(colours::blue);
    canvas.drawText(51, 395, chart.fromText);
    canvas.drawText(51, 415, chart.toText);

    drawCountAxis(canvas);

    // The marks, the minimum and the bars all come from the one analysis above; taken from
    // different ones, the bars would no longer match the scale beside them.
    canvas.setTextColour(colours::purple);
    drawScaleMarks(canvas, chart.marks, 3);
    canvas.drawText(3, 355, chart.minimumText);

    // A bar at the lowest count shows as a stub of a single pixel on the base line.
    drawCountBars(canvas, chart.bars, {.stubWidth = 1});
}

} // namespace lotto
