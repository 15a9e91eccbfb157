#include "date_select_window.h"

#include "core/calendar_click.h"
#include "core/command_ids.h"
#include "core/date_select_analysis.h"
#include "data/draw_calendar.h"

namespace lotto {

namespace {

// The line under the date panel that tells the user what the chosen draw is for.
struct Prompt
{
    int x;
    const char* text;
};

Prompt promptOf(ViewKind kind)
{
    switch (kind) {
    case ViewKind::chartDateSelect:
        return {330, "Select End-Date for the Chart using Calendar"};
    case ViewKind::entryDateSelect:
        return {350, "Please use Calendar to Select the Date"};
    default:
        return {324, "Select Start-Date for the Graph using Calendar"};
    }
}

} // namespace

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
        session.selectedDraw = kind == ViewKind::chartDateSelect ? count - 1 : 0;
        session.selectionEnd = count;
    }
}

void DateSelectWindow::paint(Canvas& canvas)
{
    canvas.setBackColour(colours::lightGrey);
    canvas.drawFrame(1, 1, 636, 438, 3, colours::red);
    canvas.drawFrame(5, 5, 313, 434, 3, colours::magenta);
    canvas.drawFrame(313, 5, 632, 434, 3, colours::magenta);

    // The prompt belongs to this window's own kind, also while a chart or the entry window is
    // open over it.
    const Prompt prompt = promptOf(kind());
    canvas.setTextColour(colours::darkBlue);
    canvas.drawText(345, 60, "Marvane 'Lotto 6/48' Numbers Drawn on:");
    canvas.drawText(prompt.x, 276, prompt.text);

    // The calendar grid (a heading band, a weekday band and six week rows of seven days), with
    // the six boxes of the draw's numbers drawn in between.
    for (int i = -1; i <= 7; ++i) {
        if (i == 0 || i == 7)
            canvas.drawLine(40 * i + 20, 14, 40 * i + 20, 301, PenStyle::solid, 2, colours::blue);
        else if (i >= 1)
            canvas.drawLine(40 * i + 20, 50, 40 * i + 20, 300, PenStyle::solid, 2, colours::blue);
        if (i >= 1 && i <= 6)
            canvas.drawFrame(48 * i + 288, 158, 48 * i + 323, 194, 3, colours::magenta);
        canvas.drawLine(21, 36 * i + 50, 300, 36 * i + 50, PenStyle::solid, 2, colours::blue);
    }

    canvas.setTextColour(colours::yellow);
    for (int day = 1; day <= 7; ++day)
        canvas.drawText(40 * day - 13, 60, DrawCalendar::WeekdayNames[day].substr(0, 3));

    drawCalendar(canvas);
}

void DateSelectWindow::onLeftButtonDown(int x, int y)
{
    // Inert, like the moving buttons, while a chart or the entry window is open over it.
    SessionState& session = state.session;
    if (session.activeView != kind())
        return;
    if (const std::optional<int> draw = calendarClickDraw(session, kind(), x, y)) {
        selectCalendarDraw(session, kind(), *draw);
        command(cmd::refreshCalendar);
    }
}

void DateSelectWindow::refresh(int /*id*/)
{
    auto canvas = acquireCanvas();
    drawCalendar(*canvas);
    releaseCanvas(std::move(canvas));
}

// Every element covers what the previous selection drew in its place: the date line is padded,
// each of the 42 cells gets its frame (light grey unless it is the selected day) and its text
// (blanks when empty), so nothing of an earlier month stays behind.
void DateSelectWindow::drawCalendar(Canvas& canvas) const
{
    const CalendarPage page = calendarPage(state.history, state.session, kind());

    canvas.setBackColour(colours::lightGrey);
    canvas.setTextColour(colours::yellow);
    canvas.drawText(320, 96, page.dateText);
    canvas.setTextColour(colours::black);
    canvas.drawText(82, 24, page.heading);

    for (int row = 1; row <= 6; ++row) {
        for (int column = 1; column <= 7; ++column) {
            const CalendarCell& cell = page.cells[row - 1][column - 1];
            canvas.drawFrame(40 * column - 15, 36 * row + 55, 40 * column + 14, 36 * row + 80, 3,
                             cell.selected ? colours::red : colours::lightGrey);
            canvas.drawText(40 * column - 12, 36 * row + 60, cell.text);
        }
    }

    canvas.setTextColour(colours::blue);
    for (int i = 1; i <= 6; ++i)
        canvas.drawText(48 * i + 294, 168, page.numberTexts[i - 1]);
}

} // namespace lotto
