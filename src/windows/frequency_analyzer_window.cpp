#include "frequency_analyzer_window.h"

#include "bar_chart_parts.h"
#include "core/command_ids.h"
#include "core/text_format.h"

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
    for (const FrequencyScaleMark& mark : chart.scaleMarks) {
        const int y = 355 - mark.height;
        if (mark.labelled) {
            canvas.drawText(8, 347 - mark.height, mark.label, 3);
            canvas.drawLine(35, y, 39, y, PenStyle::solid, 1, colours::purple);
        } else {
            canvas.drawLine(37, y, 39, y, PenStyle::solid, 1, colours::purple);
        }
    }
    canvas.drawText(8, 350, chart.lowText, 3);

    drawCountBars(canvas, chart.bars);
}

} // namespace lotto
