#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lotto {

struct CalendarDate
{
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    bool operator==(const CalendarDate&) const = default;
};

// Turns draw archive indices into Saturdays from May 5, 1990 onward, into the text forms the
// date-based windows show, and lays out month pages of six week rows by seven weekday columns.
// Pure functions only.
//
// The calendar counts days in a signed 16-bit value, so it dates the indices
// 0..lastCalendarIndex() only; every function taking an index requires one in that range and
// throws std::out_of_range otherwise. So do months outside 1..12, week rows outside 1..6,
// columns outside 1..7 and day cells outside 0..31.
namespace DrawCalendar {

inline constexpr std::array<std::string_view, 8> WeekdayNames{
    "", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
inline constexpr std::array<std::string_view, 13> MonthNames{
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};
inline constexpr std::array<int, 13> MonthLengths{0,  31, 28, 31, 30, 31, 30,
                                                  31, 31, 30, 31, 30, 31};
inline constexpr std::string_view DayNumberStrip =
    " 1 2 3 4 5 6 7 8 910111213141516171819202122232425262728293031";

// The day of the first draw, archive index 0; index i falls i weeks later.
inline constexpr CalendarDate firstDrawDate{1990, 5, 5};

// The largest index with index * 7 + 5 <= 32767.
constexpr int lastCalendarIndex()
{
    return (32767 - 5) / 7;
}

CalendarDate drawDate(int index);
std::string drawDateText(int index);      // "Saturday May  5, 1990"
std::string drawDateTextWide(int index);  // "Saturday  May  5, 1990"
std::string drawDateCountText(int index); // "Saturday May  5, 1990         (1 Draw)"
std::string monthHeading(int year, int month);
int weekdayOfFirst(int year, int month); // 1 = Sunday .. 7 = Saturday
int calendarMonthLength(int year, int month);
// The day shown in week row 1..6, column 1..7 of a month page, or 0 for an empty cell.
int calendarCellDay(int firstWeekday, int monthLength, int weekRow, int column);
// The two characters of a day cell (" 5", "22"), or two spaces for an empty cell (day 0).
std::string dayCellText(int day);

// Dates in the ISO form YYYY-MM-DD, as the history file and the command line write them, and the
// Saturdays of the draws counted from firstDrawDate. They follow the Gregorian calendar of the
// standard library and reach beyond the range above: a file may name weeks the windows cannot
// date, and is told so by date.
std::string isoDateText(const CalendarDate& date); // "1990-05-05"
// The one writer of ISO dates: writes the date of the day `days` after 1970-01-01 (before it when
// negative) at `out`, with a year of four digits, or as many as it takes beyond 9999 and a minus
// sign before year 0, and returns the end. Every day that a 64-bit count of seconds names has
// its date; `out` needs room for isoDayLength characters.
inline constexpr int isoDayLength = 24;
char* writeIsoDay(long long days, char* out);
std::string drawIsoDate(long long index); // the ISO date of draw index >= 0
// The last day any date the program reads may name; a week after it has no date of four digits.
inline constexpr CalendarDate lastReadableDate{9999, 12, 31};
// Whether `date` is a real Gregorian day up to lastReadableDate.
bool isReadableDate(const CalendarDate& date);
// A readable day in exactly the form YYYY-MM-DD, or nothing.
std::optional<CalendarDate> parseIsoDate(std::string_view text);
// Whole days from firstDrawDate to `date`, negative before it.
long long daysFromFirstDraw(const CalendarDate& date);
bool isSaturday(const CalendarDate& date);
// The index of the draw on `date`, or nothing when `date` is no Saturday from firstDrawDate on.
std::optional<long long> drawIndexOn(const CalendarDate& date);
// The index of the first draw on or after `date`: 0 for every day up to firstDrawDate.
long long firstDrawIndexFrom(const CalendarDate& date);
// The index of the last Saturday up to lastReadableDate, 9999-12-25.
long long lastReadableDrawIndex();

} // namespace DrawCalendar

} // namespace lotto
