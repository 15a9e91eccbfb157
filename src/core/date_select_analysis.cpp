/*
 * Builds the calendar page of a date selection as plain values and turns the same page into facts
 * for a screen reader. calendarPage takes the date, heading and day grid from the session's
 * selected draw through DrawCalendar, then the six numbers from the history. describeDateSelect
 * calls it and reads the padded texts back, so its facts match the page.
 */
#include "date_select_analysis.h"

#include "data/draw_calendar.h"
#include "data/draw_history.h"
#include "text_format.h"
#include "window_kind_table.h"

#include <vector>

namespace lotto {

namespace {

// The date line is centred on the date panel and wide enough to cover the longest date.
constexpr std::size_t dateTextWidth = 50;

} // namespace

CalendarPage calendarPage(const DrawHistory& history, const SessionState& session, ViewKind kind)
{
    CalendarPage page;
    const CalendarDate date = DrawCalendar::drawDate(session.selectedDraw);
    page.year = date.year;
    page.month = date.month;
    page.day = date.day;

    page.dateText = DrawCalendar::drawDateText(session.selectedDraw);
    // Each pass adds one blank at both ends, which keeps the date centred: 13 characters grow to
    // 51, while an even length stops at exactly 50.
    while (page.dateText.size() < dateTextWidth)
        page.dateText = ' ' + page.dateText + ' ';
    page.heading = DrawCalendar::monthHeading(date.year, date.month);

    const int firstWeekday = DrawCalendar::weekdayOfFirst(date.year, date.month);
    const int length = DrawCalendar::calendarMonthLength(date.year, date.month);
    for (int row = 1; row <= 6; ++row) {
        for (int column = 1; column <= 7; ++column) {
            CalendarCell& cell = page.cells[row - 1][column - 1];
            const int day = DrawCalendar::calendarCellDay(firstWeekday, length, row, column);
            // Day 0 stands for a cell outside the month, so it matches no real date.
            cell.selected = day == date.day;
            cell.text = day == 0 ? "     " : ' ' + DrawCalendar::dayCellText(day) + ' ';
        }
    }

    const Draw& draw = selectsRecentRows(kind) ? history.recentRow(session.selectedRow)
                                               : history.drawAt(session.selectedDraw);
    for (std::size_t i = 0; i < page.numberTexts.size(); ++i)
        page.numberTexts[i] = ' ' + numberText(draw.numbers[i], 2) + ' ';
    return page;
}

ViewDescription describeDateSelect(const DescribedView& view)
{
    ViewDescription description;
    const CalendarPage page = calendarPage(view.history, view.session, view.kind);
    description.facts.push_back("Selected draw: " + readableText(page.dateText));
    std::vector<int> numbers;
    // stoi skips the leading blanks and stops at the trailing one, so "  7 " gives 7.
    for (const std::string& text : page.numberTexts)
        numbers.push_back(std::stoi(text));
    description.facts.push_back("Numbers: " + readableNumbers(numbers));
    return description;
}

} // namespace lotto
