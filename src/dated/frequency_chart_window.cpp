/*
 * Gives the frequency chart window a single Exit button and paints its red box on a light grey
 * back colour; no draw data is read here.
 */
#include "frequency_chart_window.h"

#include "app/command_ids.h"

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
    canvas.setBackColour(colours::lightGrey);
    canvas.drawBox(1, 1, 637, 439, 3, colours::red);
}

} // namespace lotto
