#include "frequency_chart_window.h"

#include "bar_chart_parts.h"
#include "core/command_ids.h"
#include "core/frequency_chart_analysis.h"
#include "core/text_format.h"

#include <string>
#include <string_view>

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

    canvas.setBackColour(colours::lightGrey);
    canvas.drawBox(1, 1, 637, 439, 3, colours::red);
    canvas.drawLine(38, 357, 630, 357, PenStyle::solid, 3, colours::darkGreen);

    // The two characters of each number stand one above the other under its bar.
    canvas.setTextColour(colours::yellow);
    for (int n = lowestNumber; n <= highestNumber; ++n) {
        const std::string label = numberText(n, 2);
        canvas.drawText(12 * n + 45, 363, std::string_view(label).substr(0, 1), 1);
        canvas.drawText(12 * n + 45, 376, std::string_view(label).substr(1, 1), 1);
    }

    canvas.setTextColour(colours::darkBlue);
    canvas.drawText(50, 5, "Number of Times Numbers Drawn");
    canvas.drawText(5, 395, "From:");
    canvas.drawText(22, 415, "To:");
    canvas.setTextColour(colours::blue);
    canvas.drawText(51, 395, "Saturday May 5, 1990");
    canvas.drawText(51, 415, chart.toText);

    canvas.drawLine(40, 5, 40, 356, PenStyle::solid, 3, colours::darkGreen);

    canvas.setTextColour(colours::purple);
    for (const FrequencyChartMark& mark : chart.marks) {
        const int y = 355 - mark.height;
        if (mark.labelled) {
            canvas.drawText(3, 347 - mark.height, mark.label);
            canvas.drawLine(35, y, 39, y, PenStyle::solid, 1, colours::purple);
        } else {
            canvas.drawLine(37, y, 39, y, PenStyle::solid, 1, colours::purple);
        }
    }
    canvas.drawText(3, 355, chart.minimumText);

    drawCountBars(canvas, chart.bars);
}

} // namespace lotto
