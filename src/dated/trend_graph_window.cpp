/*
 * Gives the trend graph window its three buttons and paints the red box around it.
 */
#include "trend_graph_window.h"

#include "app/command_ids.h"

namespace lotto {

TrendGraphWindow::TrendGraphWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::trendGraph)
{
    // The buttons fill one row without gaps: 7 + 208 = 215, and 215 + 208 = 423.
    static constexpr ButtonSpec buttons[] = {
        {cmd::numberDown, "Number DN", 7, 395, 208, 40},
        {cmd::numberUp, "Number UP", 215, 395, 208, 40},
        {cmd::exitSecondLevel, "Exit", 423, 395, 209, 40},
    };
    addButtons(buttons);
}

void TrendGraphWindow::paint(Canvas& canvas)
{
    canvas.setBackColour(colours::lightGrey);
    canvas.drawBox(1, 1, 637, 439, 3, colours::red);
}

} // namespace lotto
