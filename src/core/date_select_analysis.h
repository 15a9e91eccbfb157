#pragma once

#include "session_state.h"
#include "view_description.h"

#include <array>
#include <string>

namespace lotto {

class DrawHistory;

// One day cell of a month page: the red frame marks the selected draw's day; the text is
// " 5 " style (a blank, the two day characters, a blank) or five blanks for an empty cell, so
// that it covers whatever the cell showed before.
struct CalendarCell
{
    bool selected = false;
    std::string text;
};

// What the calendar area of a date selection window shows for the selected draw: its date,
// the month page it lies on and its six numbers.
struct CalendarPage
{
    int year = 0;
    int month = 0;
    int day = 0;
    std::string dateText; // blanks added at both ends to at least 50 characters
    std::string heading;
    std::array<std::array<CalendarCell, 7>, 6> cells{}; // week rows 1..6, columns Sunday..Saturday
    std::array<std::string, 6> numberTexts{};           // "  7 ", " 23 ", "  0 " for no number
};

// The page of the draw that `session` selects in the window of `kind`: the entry selection
// (kind 7) reads the six numbers from RecentTable row selectedRow, so that the row of the
// coming draw shows six zeros; the chart and graph selections read archive entry selectedDraw.
// It does not draw and reads nothing but its arguments.
CalendarPage calendarPage(const DrawHistory& history, const SessionState& session, ViewKind kind);

// A date selection for a screen reader: the selected draw's date and numbers.
ViewDescription describeDateSelect(const DescribedView& view);

} // namespace lotto
