/*
 * Sets up an analysis window with a row of five period buttons and Exit, and paints its red frame.
 */
#include "conjunction_analyzer_window.h"

namespace lotto {

ConjunctionAnalyzerWindow::ConjunctionAnalyzerWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::conjunctionAnalyzer, "Conjunction Analyzer", "menu3")
{
    // The buttons adjoin: each starts where the last ends (7 + 104 = 111), and Exit ends at 527 +
    // 105 = 632.
    static constexpr ButtonSpec buttons[] = {
        {717, "4 Years", 7, 395, 104, 40},
        {718, "2 Years", 111, 395, 104, 40},
        {719, "Year", 215, 395, 104, 40},
        {720, "6 Months", 319, 395, 104, 40},
        {721, "3 Months", 423, 395, 104, 40},
        {1013, "Exit", 527, 395, 105, 40},
    };
    addButtons(buttons);
}

void ConjunctionAnalyzerWindow::paint(Canvas& canvas)
{
    canvas.setBackColour(colours::lightGrey);
    canvas.drawBox(1, 1, 637, 439, 3, colours::red);
}

} // namespace lotto
