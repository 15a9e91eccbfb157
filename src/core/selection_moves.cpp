#include "selection_moves.h"

#include "command_ids.h"
#include "data/draw_calendar.h"
#include "data/draw_history.h"
#include "window_kind_table.h"

namespace lotto {

namespace {

// The steps of "Go Back" and "Go Forward", in the order of their items.
constexpr int goSteps[] = {100, 200, 500, 1000};

bool moveRow(SessionState& session, int command)
{
    int& row = session.selectedRow;
    const int before = row;
    // Row 209 is the Saturday after the latest draw; a history that reaches the last week the
    // calendar can date has none, and its latest draw is the last row to select.
    const int weekOfNewDrawRow = session.selectedDraw + DrawHistory::newDrawRow - row;
    const int lastRow = weekOfNewDrawRow <= DrawCalendar::lastCalendarIndex()
                            ? DrawHistory::newDrawRow
                            : DrawHistory::ringSize;
    switch (command) {
    case cmd::oneDrawBack:
        row = row > 1 ? row - 1 : row;
        break;
    case cmd::oneDrawAhead:
        row = row < lastRow ? row + 1 : row;
        break;
    case cmd::eightDrawsBack:
        row = row > 8 ? row - 8 : 1;
        break;
    case cmd::eightDrawsAhead:
        row = row < lastRow - 7 ? row + 8 : lastRow;
        break;
    case cmd::lastEnteredDraw:
        row = DrawHistory::ringSize;
        break;
    default:
        return false; // no such button or menu in the entry selection
    }
    // The selected draw is the week of the selected row, in the history the selection shows.
    const int drawCount = session.selectedDraw - DrawHistory::weekOfRow(0, before);
    session.selectedDraw = DrawHistory::weekOfRow(drawCount, row);
    return true;
}

bool moveDraw(SessionState& session, int command)
{
    int& draw = session.selectedDraw;
    const int end = session.selectionEnd;
    switch (command) {
    case cmd::oneDrawBack:
        draw = draw > 0 ? draw - 1 : draw;
        return true;
    case cmd::oneDrawAhead:
        draw = draw < end - 1 ? draw + 1 : draw;
        return true;
    case cmd::eightDrawsBack:
        draw = draw > 7 ? draw - 8 : 0;
        return true;
    case cmd::eightDrawsAhead:
        draw = draw < end - 8 ? draw + 8 : end - 1;
        return true;
    case cmd::firstEnteredDraw:
        draw = 0;
        return true;
    case cmd::lastEnteredDraw:
        draw = end - 1;
        return true;
    default:
        break;
    }
    if (command >= cmd::goBackFirst && command <= cmd::goBackLast) {
        const int step = goSteps[command - cmd::goBackFirst];
        draw = draw >= step ? draw - step : 0;
        return true;
    }
    if (command >= cmd::goForwardFirst && command <= cmd::goForwardLast) {
        const int step = goSteps[command - cmd::goForwardFirst];
        draw = draw < end - step ? draw + step : end - 1;
        return true;
    }
    return false;
}

} // namespace

bool moveSelection(SessionState& session, ViewKind kind, int command)
{
    if (!isDateSelect(kind))
        return false;
    return selectsRecentRows(kind) ? moveRow(session, command) : moveDraw(session, command);
}

} // namespace lotto
