/*
 * Sets up an analysis window with Exit as its one button, and paints its red frame.
 */
#include "overdue_chart_window.h"

namespace lotto {

OverdueChartWindow::OverdueChartWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::overdueChart, "'OVERDUE' Chart", "menu4")
{
    // The button fills the row alone, from 7 to 7 + 625 = 632.
    static constexpr ButtonSpec buttons[] = {
        {1013, "Exit", 7, 395, 625, 40},
    };
    addButtons(buttons);
}

void OverdueChartWindow::paint(Canvas& canvas)
{
    canvas.setBackColour(colours::lightGrey);
    canvas.drawBox(1, 1, 637, 439, 3, colours::red);
}

} // namespace lotto
