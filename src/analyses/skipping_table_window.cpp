#include "skipping_table_window.h"

#include "app/command_ids.h"

namespace lotto {

SkippingTableWindow::SkippingTableWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::skippingTable)
{
    static constexpr ButtonSpec buttons[] = {
        {cmd::numberDown, "Number DN", 7, 395, 208, 40},
        {cmd::numberUp, "Number UP", 215, 395, 208, 40},
        {cmd::exitFirstLevel, "Exit", 423, 395, 209, 40},
    };
    addButtons(buttons);
}

void SkippingTableWindow::paint(Canvas& canvas)
{
    canvas.setBackColour(colours::lightGrey);
    canvas.drawFrame(1, 1, 636, 438, 3, colours::red);
}

} // namespace lotto

namespace lotto {

// The table is redrawn in place, without a repaint of the window.
void SkippingTableWindow::refresh(int /*id*/)
{
    auto canvas = acquireCanvas();
    canvas->setBackColour(colours::lightGrey);
    releaseCanvas(std::move(canvas));
}

} // namespace lotto
