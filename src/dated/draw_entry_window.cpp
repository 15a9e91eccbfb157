#include "draw_entry_window.h"

#include "app/command_ids.h"

namespace lotto {

DrawEntryWindow::DrawEntryWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::drawEntry)
{
    static constexpr ButtonSpec buttons[] = {
        {cmd::saveNewData, "Save New Data and Exit", 353, 140, 279, 80},
        {cmd::exitSecondLevel, "Exit without Saving", 353, 356, 279, 80},
    };
    addButtons(buttons);
}

void DrawEntryWindow::paint(Canvas& canvas)
{
    canvas.setBackColour(colours::lightGrey);
    canvas.drawFrame(1, 1, 636, 438, 3, colours::red);
}

} // namespace lotto

namespace lotto {

void DrawEntryWindow::refresh(int /*id*/)
{
    auto canvas = acquireCanvas();
    canvas->setBackColour(colours::lightGrey);
    releaseCanvas(std::move(canvas));
}

// "Save New Data and Exit" belongs to this window alone; it saves nothing until the entry grid
// can hold a complete draw.
bool DrawEntryWindow::ownCommand(int id)
{
    return id == cmd::saveNewData;
}

} // namespace lotto
