/*
 * One window class serves three date selections, told apart by the ViewKind given to the
 * constructor. The constructor adds the buttons for that kind and writes the starting selection
 * into the session held by ProgramState, so opening a window replaces the selection that was there
 * before.
 */
#include "date_select_window.h"

#include "app/command_ids.h"

namespace lotto {

DateSelectWindow::DateSelectWindow(ProgramState& state, ProgramWindow& owner, ViewKind kind)
    : AnalysisWindow(state, owner, kind)
{
    const char* open = kind == ViewKind::chartDateSelect   ? "View Chart"
                       : kind == ViewKind::entryDateSelect ? "Enter/Change Data"
                                                           : "View Graph";
    SessionState& session = state.session;
    const int count = state.history.drawCount();
    if (kind == ViewKind::entryDateSelect) {
        const ButtonSpec buttons[] = {
            {cmd::openSecondLevel, open, 318, 310, 310, 60},
            {cmd::exitFirstLevel, "Exit", 318, 370, 310, 60},
            {cmd::oneDrawBack, "1 Draw Back", 10, 310, 150, 40},
            {cmd::eightDrawsBack, "8 Draws Back", 10, 350, 150, 40},
            {cmd::oneDrawAhead, "1 Draw Ahead", 160, 310, 150, 40},
            {cmd::eightDrawsAhead, "8 Draws Ahead", 160, 350, 150, 40},
            {cmd::lastEnteredDraw, "Last Entered Draw", 10, 390, 300, 40},
        };
        addButtons(buttons);
        // Only this branch sets selectedRow, and it leaves selectionEnd as it was; the other
        // branch does the opposite.
        session.selectedRow = 208;
        session.selectedDraw = count - 1;
    } else {
        const ButtonSpec buttons[] = {
            {cmd::openSecondLevel, open, 318, 310, 310, 60},
            {cmd::exitFirstLevel, "Exit", 318, 370, 310, 60},
            {cmd::oneDrawBack, "1 Draw Back", 10, 310, 150, 40},
            {cmd::eightDrawsBack, "8 Draws Back", 10, 350, 150, 40},
            {cmd::firstEnteredDraw, "First Entered Draw", 10, 390, 150, 40},
            {cmd::oneDrawAhead, "1 Draw Ahead", 160, 310, 150, 40},
            {cmd::eightDrawsAhead, "8 Draws Ahead", 160, 350, 150, 40},
            {cmd::lastEnteredDraw, "Last Entered Draw", 160, 390, 150, 40},
        };
        addButtons(buttons);
        // The chart starts at the last draw and the graph at the first: with 1000 draws,
        // selectedDraw becomes 999 or 0, while selectionEnd is 1000 for both, one past the last
        // index.
        session.selectedDraw = kind == ViewKind::chartDateSelect ? count - 1 : 0;
        session.selectionEnd = count;
    }
}

void DateSelectWindow::paint(Canvas& canvas)
{
    canvas.setBackColour(colours::lightGrey);
    canvas.drawFrame(1, 1, 636, 438, 3, colours::red);
}

void DateSelectWindow::refresh(int /*id*/)
{
    auto canvas = acquireCanvas();
    canvas->setBackColour(colours::lightGrey);
    // The canvas is given up by move, so nothing may use it after this line.
    releaseCanvas(std::move(canvas));
}

} // namespace lotto
