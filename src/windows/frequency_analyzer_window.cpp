/*
 * Turns the history and the session's settings into a fresh count at each paint, then draws the
 * frame, title, scale and bars from that one result.
 */
#include "frequency_analyzer_window.h"

#include "bar_chart_parts.h"
#include "core/command_ids.h"

namespace lotto {

FrequencyAnalyzerWindow::FrequencyAnalyzerWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::frequencyAnalyzer)
{
    addButtons(periodButtonRow);
}

void FrequencyAnalyzerWindow::paint(Canvas& canvas)
{
    const FrequencyAnalysis chart = analyseFrequency(state.history, state.session);

    drawBarChartFrame(canvas, colours::yellow);

    canvas.setTextColour(colours::darkRed);
    canvas.drawText(450, 5, chart.title);

    canvas.setTextColour(colours::darkBlue);
    // The 8 is the left edge of the labels, in line with the low text.
    drawScaleMarks(canvas, chart.scaleMarks, 8);
    canvas.drawText(8, 350, chart.lowText, 3);

    drawCountBars(canvas, chart.bars);
}

} // namespace lotto
