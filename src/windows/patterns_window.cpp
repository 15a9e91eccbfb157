#include "patterns_window.h"

#include "core/command_ids.h"
#include "core/patterns_analysis.h"

namespace lotto {

PatternsWindow::PatternsWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::patterns)
{
    static constexpr ButtonSpec buttons[] = {
        {cmd::exitFirstLevel, "Exit", 7, 395, 625, 40},
    };
    addButtons(buttons);
}

void PatternsWindow::paint(Canvas& canvas)
{
    canvas.setBackColour(colours::lightGrey);
    canvas.drawFrame(1, 1, 636, 438, 3, colours::violet);
    for (int row = 1; row <= patternColumns; ++row) {
        const int x = patternColumnX(row);
        canvas.drawLine(x, 363, x, 369, PenStyle::solid, 1, colours::darkRed);
    }
    canvas.setTextColour(colours::darkBlue);
    canvas.drawText(7, 373, "<-Four Years Ago");
    canvas.drawText(569, 373, "Present->");
    canvas.setTextColour(colours::blue);
    canvas.drawText(260, 373, "Four Year Draws");
    canvas.setTextColour(colours::darkRed);
    canvas.drawText(480, 5, "Indicated Number:");
    // The map goes on the paint's own canvas, so that a paint onto any surface shows it.
    drawMap(canvas);
}

// The map is recoloured in place, without a repaint of the window.
void PatternsWindow::refreshArea(Canvas& canvas)
{
    drawMap(canvas);
}

// Only the row matters: a click anywhere along a number's row, on a mark or between marks,
// makes that number the tested one at once. The refresh goes through the command table, as
// every refresh does.
void PatternsWindow::onLeftButtonDown(int /*x*/, int y)
{
    const int number = patternNumberAt(y);
    if (number == 0)
        return;
    state.session.testedNumber = number;
    command(cmd::refreshPatterns);
}

void PatternsWindow::drawMap(Canvas& canvas) const
{
    canvas.setBackColour(colours::lightGrey);
    const int tested = state.session.testedNumber;

    canvas.setTextColour(colours::yellow);
    canvas.drawText(604, 5, indicatedNumberText(tested), 3);

    // Every mark is redrawn, so the previous number's marks turn purple again without anything
    // being erased.
    for (const PatternMark& mark : patternMarks(state.history, tested))
        canvas.drawBox(mark.x, mark.top, mark.x + 1, mark.top + patternMarkHeight, 1,
                       mark.indicated ? colours::yellow : colours::purple);
}

} // namespace lotto
