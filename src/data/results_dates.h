#pragma once

#include "draw_calendar.h"

#include <optional>
#include <string>
#include <string_view>

namespace lotto {

// The date forms of results files as people keep them: ISO "1997-03-01"; day, month and year
// as numbers with '.', '/' or '-' between them, day or month first; "1 Mar 1997",
// "Saturday 1 March 1997" and "Mar 1, 1997", with English month names short or long and an
// optional weekday. Reading a date only takes it apart: which of day and month comes first in a
// numeric form is for the whole file to settle (resultsDay), never for one date to guess.

enum class DateOrder
{
    dayMonthYear,
    monthDayYear,
    yearMonthDay,
};

// "DMY", "MDY" or "YMD", as --date-order names them (in any case), or nothing.
std::optional<DateOrder> dateOrderNamed(std::string_view name);
std::string_view dateOrderName(DateOrder order);

struct ResultsDate
{
    enum class Form
    {
        yearFirst, // 1997-03-01, 1997/3/1
        numeric,   // 01/03/1997 or 03/01/1997: the order is the file's to settle
        dayName,   // 1 Mar 1997, Saturday 1 March 1997
        nameDay,   // Mar 1, 1997
    };
    Form form = Form::yearFirst;
    char separator = 0; // between the numbers of the numeric forms
    // The numbers as written: for the numeric form the first and second, otherwise day and month.
    int first = 0;
    int second = 0;
    int year = 0;
    int weekday = 0; // 1 = Sunday .. 7 = Saturday when a weekday is written, else 0

    // Two dates in the same form read the same way; weekdays and short or long names aside.
    bool sameForm(const ResultsDate& other) const
    {
        return form == other.form && separator == other.separator;
    }
};

// The date `text` holds, with blanks around it allowed, or nothing.
std::optional<ResultsDate> readResultsDate(std::string_view text);

// The calendar day of `date` when its numbers are read in `order` (which only the numeric form
// needs), or nothing when that is no readable day or the weekday written is not that day's.
std::optional<CalendarDate> resultsDay(const ResultsDate& date, DateOrder order);

// The form in words for the dry run: "day.month.year", "year-month-day", "day month year",
// "month day, year".
std::string dateFormText(const ResultsDate& date, std::optional<DateOrder> order);

} // namespace lotto
