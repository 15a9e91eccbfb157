/*
 * Gives the patterns view its Exit button and violet border; drawFrame draws lines only, so the
 * inside keeps its pixels.
 */
#include "patterns_window.h"

#include "app/command_ids.h"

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
}

} // namespace lotto

namespace lotto {

void PatternsWindow::refresh(int /*id*/)
{
    auto canvas = acquireCanvas();
    // A new canvas starts with a white back colour, so refresh sets it again.
    canvas->setBackColour(colours::lightGrey);
    releaseCanvas(std::move(canvas));
}

} // namespace lotto
