#include "calendar_click.h"

#include "data/draw_calendar.h"
#include "data/draw_history.h"
#include "window_kind_table.h"

#include <algorithm>

namespace lotto {

std::optional<int> calendarClickDraw(const SessionState& session, ViewKind kind, int x, int y)
{
    // The week rows lie between y = 86 and 302, the columns between x = 20 and 300; only the
    // Saturday column holds draws.
    constexpr int saturday = 7;
    if (x < 40 * saturday - 20 || x >= 40 * saturday + 20 || y < 86 || y >= 302)
        return std::nullopt;
    const int row = (y - 50) / 36;
    const CalendarDate date = DrawCalendar::drawDate(session.selectedDraw);
    const int day = DrawCalendar::calendarCellDay(
        DrawCalendar::weekdayOfFirst(date.year, date.month),
        DrawCalendar::calendarMonthLength(date.year, date.month), row, saturday);
    if (day == 0)
        return std::nullopt;
    const int index = session.selectedDraw + (day - date.day) / 7;
    int first = 0;
    int last = session.selectionEnd - 1;
    if (selectsRecentRows(kind)) {
        // The entry selection keeps selectedDraw = N - 209 + selectedRow for the count N it
        // read when it opened.
        const int newDraw = session.selectedDraw - session.selectedRow + DrawHistory::newDrawRow;
        first = newDraw - DrawHistory::ringSize;
        // The Saturday after the latest draw is a row of its own only where the calendar can
        // date it, as for the moving buttons.
        last = std::min(newDraw, DrawCalendar::lastCalendarIndex());
    }
    if (index < std::max(first, 0) || index > last)
        return std::nullopt;
    return index;
}

void selectCalendarDraw(SessionState& session, ViewKind kind, int index)
{
    if (selectsRecentRows(kind))
        session.selectedRow += index - session.selectedDraw;
    session.selectedDraw = index;
}

} // namespace lotto
