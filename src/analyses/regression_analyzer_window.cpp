/*
 * Sets up the three-button regression view and paints its red-edged background.
 */
#include "regression_analyzer_window.h"

namespace lotto {

RegressionAnalyzerWindow::RegressionAnalyzerWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::regressionAnalyzer, "Regression Analyzer", "menu2")
{
    static constexpr ButtonSpec buttons[] = {
        {1015, "Number DOWN", 7, 395, 208, 40},
        {1016, "Number UP", 215, 395, 208, 40},
        {1013, "Exit", 423, 395, 209, 40},
    };
    addButtons(buttons);
}

void RegressionAnalyzerWindow::paint(Canvas& canvas)
{
    canvas.setBackColour(colours::lightGrey);
    // The right and bottom edges are exclusive, so the box covers 1..636 by 1..438; it also fills
    // the inside, wiping earlier drawing.
    canvas.drawBox(1, 1, 637, 439, 3, colours::red);
}

} // namespace lotto
