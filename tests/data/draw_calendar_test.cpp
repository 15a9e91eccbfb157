/*
 * Checks the calendar of weekly Saturday draws, which turns a draw index into a date, into display
 * and ISO texts, and into the cells of a month page, and turns dates back into indices. The
 * helpers at the top work out the same dates, weekdays and month lengths with std::chrono, giving
 * the sweeps a second source that shares no arithmetic with the calendar. Sweeps by index run to
 * lastCalendarIndex(), and most month walks end at lastDate, which is derived from it. Tables of
 * literals then pin exact texts, edges of ranges and refused input.
 */
#include "data/draw_calendar.h"

#include <chrono>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace lotto {
namespace {

using namespace DrawCalendar;
using namespace std::chrono;

// Index 0 falls on this day, and each further index is seven days later. The helpers and the
// expected dates all rest on it.
constexpr sys_days firstDrawDay{1990y / May / 5};

// The Gregorian date of an index as the standard library computes it, to check the calendar's
// own block-and-month counting against.
CalendarDate trueDate(int index)
{
    // Weeks are added to a plain count of days, and the sum is split into year, month and day
    // afterwards, so month ends and leap days need no handling here. Index 1 gives May 12, 1990.
    const year_month_day date{firstDrawDay + weeks{index}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

// Weekdays count from 1 for Sunday to 7 for Saturday, the columns of a month page. The library's
// c_encoding() starts at 0 for Sunday, hence the added 1: May 1, 1990, a Tuesday, gives 2 + 1 = 3.
int trueWeekday(int y, int m, int d)
{
    return static_cast<int>(weekday{
               sys_days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}}}
                                .c_encoding()) +
           1;
}

int trueMonthLength(int y, int m)
{
    // The library's `last` stands for the final day of the month, so February comes out as 28 or
    // 29 by the Gregorian leap rule.
    return static_cast<int>(static_cast<unsigned>(
        year_month_day_last{year{y} / month{static_cast<unsigned>(m)} / last}.day()));
}

// Calls `check(year, month)` for every month from (fromYear, fromMonth) to (toYear, toMonth).
template <typename Check>
void forEachMonth(int fromYear, int fromMonth, int toYear, int toMonth, Check check)
{
    // Both ends are included. The header has no step of its own, as the body moves on the month
    // and carries into the year: after 1990-12 comes 1991-1. A failed ASSERT inside `check` leaves
    // that one call, and the walk goes on with the next month.
    for (int y = fromYear, m = fromMonth; y < toYear || (y == toYear && m <= toMonth);) {
        check(y, m);
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
}

// Computed once when the program starts, from the calendar's own last index but by the library's
// arithmetic, so the month walks end with the month of the last draw the calendar can date.
const CalendarDate lastDate = trueDate(lastCalendarIndex());

TEST(DrawCalendar, EveryIndexFallsOnItsGregorianSaturday)
{
    for (int index = 0; index <= lastCalendarIndex(); ++index) {
        const CalendarDate expected = trueDate(index);
        const CalendarDate date = drawDate(index);
        // Stops at the first wrong index, since one slip in the counting would usually make every
        // later date wrong as well.
        ASSERT_EQ(date, expected) << "index " << index << ": got " << date.year << "-" << date.month
                                  << "-" << date.day << ", expected " << expected.year << "-"
                                  << expected.month << "-" << expected.day;
    }
}

TEST(DrawCalendar, QuotedDates)
{
    const struct
    {
        int index;
        CalendarDate date;
    } cases[] = {
        {0, {1990, 5, 5}},    {1, {1990, 5, 12}},  {95, {1992, 2, 29}},
        {355, {1997, 2, 22}}, {356, {1997, 3, 1}},
    };
    for (const auto& [index, date] : cases)
        EXPECT_EQ(drawDate(index), date) << "index " << index;

    // The day count is a signed 16-bit value: the last index is the last one it can hold.
    EXPECT_LE(lastCalendarIndex() * 7 + 5, 32767);
    // With the last index at 4680 the count is 4680 * 7 + 5 = 32765, which still fits; one week
    // more gives 32772, which does not. The pair of checks pins the limit from both sides.
    EXPECT_GT((lastCalendarIndex() + 1) * 7 + 5, 32767);
    EXPECT_EQ(lastDate.month, 1);
    EXPECT_EQ(lastDate.year, 2080);
}

TEST(DrawCalendar, IndicesOutsideTheRangeThrow)
{
    // The nearest values outside each end are tried, as a check that is off by one would let
    // exactly these through.
    for (int index : {-1, lastCalendarIndex() + 1}) {
        EXPECT_THROW(drawDate(index), std::out_of_range) << index;
        EXPECT_THROW(drawDateText(index), std::out_of_range) << index;
        EXPECT_THROW(drawDateTextWide(index), std::out_of_range) << index;
        EXPECT_THROW(drawDateCountText(index), std::out_of_range) << index;
    }
    for (int month : {0, 13}) {
        EXPECT_THROW(monthHeading(1990, month), std::out_of_range) << month;
        EXPECT_THROW(weekdayOfFirst(1990, month), std::out_of_range) << month;
        EXPECT_THROW(calendarMonthLength(1990, month), std::out_of_range) << month;
    }
    // The first two arguments describe a month that starts on a Tuesday and has 31 days, so they
    // are valid, and the throw must come from the row, 0 or 7, or from the column, 8.
    EXPECT_THROW(calendarCellDay(3, 31, 0, 1), std::out_of_range);
    EXPECT_THROW(calendarCellDay(3, 31, 7, 1), std::out_of_range);
    EXPECT_THROW(calendarCellDay(3, 31, 1, 8), std::out_of_range);
    // Day 0 is missing from these cases because it is valid: it stands for a cell outside the
    // month and gives two blanks.
    EXPECT_THROW(dayCellText(32), std::out_of_range);
    EXPECT_THROW(dayCellText(-1), std::out_of_range);
}

TEST(DrawCalendar, DateTextsOverTheWholeRange)
{
    for (int index = 0; index <= lastCalendarIndex(); ++index) {
        SCOPED_TRACE("index " + std::to_string(index));
        const CalendarDate date = trueDate(index);
        // The day takes two characters, with a blank before a single digit. MonthNames is indexed
        // by the month number itself, so May is entry 5 and no 1 is subtracted.
        const std::string day2 = (date.day < 10 ? " " : "") + std::to_string(date.day);
        const std::string rest = std::string(MonthNames[static_cast<std::size_t>(date.month)]) +
                                 " " + day2 + ", " + std::to_string(date.year);

        const std::string text = drawDateText(index);
        ASSERT_EQ(text, "Saturday " + rest);
        // The shortest text, "Saturday May  5, 1990", has 21 characters, and one in September has
        // 27. The upper limit also protects the lines below, where 30 - text.size() is unsigned
        // and would wrap to a huge count for a text longer than 30.
        ASSERT_GE(text.size(), 21u);
        ASSERT_LE(text.size(), 27u);
        ASSERT_EQ(drawDateTextWide(index), "Saturday  " + rest);

        const std::string counted = drawDateCountText(index);
        // The count always starts after character 30, a space, whatever the date's length.
        ASSERT_EQ(counted.substr(0, text.size()), text);
        ASSERT_EQ(counted.substr(text.size(), 30 - text.size()),
                  std::string(30 - text.size(), ' '));
        // The first draw alone takes the singular: index 0 gives "(1 Draw)", index 1 gives "(2
        // Draws)". The number is the index plus one.
        ASSERT_EQ(counted.substr(30),
                  "(" + std::to_string(index + 1) + (index == 0 ? " Draw)" : " Draws)"));
    }
}

TEST(DrawCalendar, QuotedTexts)
{
    EXPECT_EQ(drawDateText(0), "Saturday May  5, 1990");
    EXPECT_EQ(drawDateText(355), "Saturday February 22, 1997");
    EXPECT_EQ(drawDateText(356), "Saturday March  1, 1997");
    EXPECT_EQ(drawDateTextWide(0), "Saturday  May  5, 1990");
    EXPECT_EQ(drawDateTextWide(355), "Saturday  February 22, 1997");
    // The padding plus the blank before the bracket fills up to 30 characters: 21 + 8 + 1 here, 26
    // + 3 + 1 for February 22, and 27 + 2 + 1 for September below.
    EXPECT_EQ(drawDateCountText(0), "Saturday May  5, 1990" + std::string(8, ' ') + " (1 Draw)");
    EXPECT_EQ(drawDateCountText(1), "Saturday May 12, 1990" + std::string(8, ' ') + " (2 Draws)");
    EXPECT_EQ(drawDateCountText(355),
              "Saturday February 22, 1997" + std::string(3, ' ') + " (356 Draws)");
    // September's dates are the longest.
    EXPECT_EQ(drawDateText(18), "Saturday September  8, 1990");
    EXPECT_EQ(drawDateCountText(18),
              "Saturday September  8, 1990" + std::string(2, ' ') + " (19 Draws)");
}

TEST(DrawCalendar, MonthHeadingsAreCentredInThirtyOrThirtyOneCharacters)
{
    // The same padding stands on both sides, so the total depends on whether the middle is odd or
    // even: "May  1990" has 9 characters, and 9 + 22 = 31, while "February  1997" has 14, and 14 +
    // 16 = 30.
    const struct
    {
        int year, month;
        int pad;
        const char* middle;
    } cases[] = {
        {1990, 5, 11, "May  1990"},
        {1997, 2, 8, "February  1997"},
        {1996, 9, 8, "September  1996"},
    };
    for (const auto& c : cases) {
        const std::string spaces(static_cast<std::size_t>(c.pad), ' ');
        EXPECT_EQ(monthHeading(c.year, c.month), spaces + c.middle + spaces);
    }
    forEachMonth(1990, 5, lastDate.year, lastDate.month, [](int y, int m) {
        const std::size_t length = monthHeading(y, m).size();
        EXPECT_TRUE(length == 30 || length == 31) << y << "-" << m << ": " << length;
    });
}

TEST(DrawCalendar, WeekdayOfTheFirstIsTrue)
{
    // The results use 1 for Sunday to 7 for Saturday: these months begin on a Tuesday, a Saturday
    // and a Wednesday. The pair from 2000 lies on either side of that year's leap day.
    EXPECT_EQ(weekdayOfFirst(1990, 5), 3);
    EXPECT_EQ(weekdayOfFirst(2000, 1), 7);
    EXPECT_EQ(weekdayOfFirst(2000, 3), 4);
    // The congruence drops the leap day of each century year after 2000 but not those before,
    // so it holds for the four centuries from March 1900 to February 2400, which contain the
    // calendar's whole range.
    forEachMonth(1900, 3, 2400, 2, [](int y, int m) {
        ASSERT_EQ(weekdayOfFirst(y, m), trueWeekday(y, m, 1)) << y << "-" << m;
    });
}

TEST(DrawCalendar, MonthLengthsOnAPage)
{
    forEachMonth(1990, 5, lastDate.year, lastDate.month, [](int y, int m) {
        ASSERT_EQ(calendarMonthLength(y, m), trueMonthLength(y, m)) << y << "-" << m;
    });
    // The walk above ends in 2080, so 2000 is the one century year it meets. The others are tested
    // here: a century year has a leap day only if 400 divides it, which holds for 2000 but not for
    // 1900, 2100, 2200 or 2300.
    const struct
    {
        int year, february;
    } cases[] = {
        {1996, 29}, {1997, 28}, {2000, 29}, {1900, 28}, {2100, 28}, {2200, 28}, {2300, 28},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calendarMonthLength(c.year, 2), c.february) << c.year;
}

TEST(DrawCalendar, MonthPageOfMay1990)
{
    // The cell's day is (row - 1) * 7 + column - first + 1, or 0 outside the month. With first = 3
    // and 31 days, row 5, column 5 gives 28 + 5 - 3 + 1 = 31; the next column would be 32 and is
    // therefore blank, as is row 1, column 2, before the first.
    const int first = weekdayOfFirst(1990, 5);
    const int length = calendarMonthLength(1990, 5);
    EXPECT_EQ(calendarCellDay(first, length, 1, 3), 1);
    EXPECT_EQ(calendarCellDay(first, length, 1, 7), 5);
    EXPECT_EQ(calendarCellDay(first, length, 5, 5), 31);
    EXPECT_EQ(calendarCellDay(first, length, 1, 2), 0);
    EXPECT_EQ(calendarCellDay(first, length, 5, 6), 0);
    EXPECT_EQ(calendarCellDay(first, length, 6, 1), 0);
}

TEST(DrawCalendar, EveryPageShowsEachDayOnceInItsWeekdayColumn)
{
    forEachMonth(1990, 5, lastDate.year, lastDate.month, [](int y, int m) {
        const int first = weekdayOfFirst(y, m);
        const int length = calendarMonthLength(y, m);
        int shown = 0;
        // Six rows are needed for the longest spread: a month of 31 days starting on a Friday,
        // column 6, fills 5 + 31 = 36 cells, one more than five rows hold.
        for (int row = 1; row <= 6; ++row)
            for (int column = 1; column <= 7; ++column)
                if (const int d = calendarCellDay(first, length, row, column); d != 0) {
                    ++shown;
                    ASSERT_EQ(column, trueWeekday(y, m, d)) << y << "-" << m << "-" << d;
                }
        // The column check alone would not notice a day left out, so the filled cells are counted
        // as well and must equal the month's length.
        ASSERT_EQ(shown, length) << y << "-" << m;
    });
}

TEST(DrawCalendar, DayCellTexts)
{
    EXPECT_EQ(dayCellText(0), "  ");
    EXPECT_EQ(dayCellText(1), " 1");
    EXPECT_EQ(dayCellText(5), " 5");
    EXPECT_EQ(dayCellText(10), "10");
    EXPECT_EQ(dayCellText(22), "22");
    EXPECT_EQ(dayCellText(31), "31");
}

TEST(DrawCalendar, IsoDatesAgreeWithTheCalendarAndReachBeyondIt)
{
    EXPECT_EQ(firstDrawDate, trueDate(0));
    EXPECT_EQ(isoDateText(firstDrawDate), "1990-05-05");
    for (int index = 0; index <= lastCalendarIndex(); ++index) {
        const CalendarDate date = drawDate(index);
        const std::string text = drawIsoDate(index);
        // A round trip from index to date to text and back. On a draw day the search for the first
        // draw from that day must return this very draw, not the one a week later.
        ASSERT_EQ(parseIsoDate(text), date) << text;
        ASSERT_EQ(drawIndexOn(date), index) << text;
        ASSERT_EQ(firstDrawIndexFrom(date), index) << text;
    }
    // The history file may name weeks after the last one the windows can date.
    EXPECT_EQ(drawIsoDate(lastCalendarIndex() + 1), "2080-01-20");
    EXPECT_EQ(drawIsoDate(lastCalendarIndex()), "2080-01-13");
}

// The one ISO date writer against the standard library's calendar, day by day over the ten
// thousand years of four-digit years, and at the ends a 64-bit count of seconds reaches.
TEST(DrawCalendar, TheIsoDayWriterAgreesWithTheGregorianCalendar)
{
    // The string is built from the buffer and the value the writer returns, so it does not depend
    // on a terminating zero.
    const auto written = [](long long days) {
        char text[isoDayLength];
        return std::string(text, writeIsoDay(days, text));
    };
    const sys_days from{0y / January / 1}, to{9999y / December / 31};
    for (sys_days day = from; day <= to; day += days{1}) {
        const year_month_day date{day};
        const CalendarDate expected{static_cast<int>(date.year()),
                                    static_cast<int>(static_cast<unsigned>(date.month())),
                                    static_cast<int>(static_cast<unsigned>(date.day()))};
        // The writer counts days from 1970-01-01, not from the first draw. Reading the text back
        // with parseIsoDate works across this loop because its years stay within four digits.
        const std::string text = written(day.time_since_epoch().count());
        ASSERT_EQ(parseIsoDate(text), expected) << text;
    }
    // Years below 0 or above 9999 cannot be read back, so their texts are compared directly. Year
    // 0 is a leap year: 366 days before -719163 lies -719529, the last day of year -1, written
    // with its sign and four digits. For the earliest second, division rounds towards zero, so 1
    // is subtracted to reach the day that contains it.
    const struct
    {
        const char* name;
        long long days;
        std::string expected;
    } cases[] = {
        {"the epoch", 0, "1970-01-01"},
        {"the day before it", -1, "1969-12-31"},
        {"the first draw", 7429, "1990-05-05"},
        {"a leap day", 11016, "2000-02-29"},
        {"the last day of year 0", -719163, "0000-12-31"},
        {"the year before year 0", -719529, "-0001-12-31"},
        {"the first day of year 10000", 2932897, "10000-01-01"},
        {"the last second a save can name", std::numeric_limits<std::int64_t>::max() / 86400,
         "292277026596-12-04"},
        {"the first second a save can name", std::numeric_limits<std::int64_t>::min() / 86400 - 1,
         "-292277022657-01-27"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.days), c.expected) << c.name;
}

TEST(DrawCalendar, IsoDatesAreReadInTheirExactFormOnly)
{
    // Two things are refused: a date that does not exist, such as February 29 in 1900 or 1997, and
    // a text in another form. Four, two and two digits with hyphens between are required, so a
    // missing zero, a slash, a trailing blank or a sign in a digit's place gives no date.
    const struct
    {
        const char* text;
        std::optional<CalendarDate> date;
    } cases[] = {
        {"1990-05-05", CalendarDate{1990, 5, 5}},
        {"2000-02-29", CalendarDate{2000, 2, 29}},
        {"9999-12-31", CalendarDate{9999, 12, 31}},
        {"1900-02-29", std::nullopt},
        {"1997-02-29", std::nullopt},
        {"1990-13-01", std::nullopt},
        {"1990-00-10", std::nullopt},
        {"1990-04-31", std::nullopt},
        {"1990-5-05", std::nullopt},
        {"1990-05-5", std::nullopt},
        {"90-05-05", std::nullopt},
        {"1990/05/05", std::nullopt},
        {"1990-05-05 ", std::nullopt},
        {"+990-05-05", std::nullopt},
        {"-990-05-05", std::nullopt},
        {"1990-+5-05", std::nullopt},
        {"1990-05-0x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseIsoDate(c.text), c.date) << c.text;
}

TEST(DrawCalendar, NoDateAfterTheYear9999IsRead)
{
    // These dates are built directly instead of being read from text, so they include a year that
    // needs five digits and a day 32, neither of which can come out of parseIsoDate.
    const struct
    {
        CalendarDate date;
        bool readable;
    } cases[] = {
        {{9999, 12, 31}, true},
        {{10000, 1, 1}, false},
        {{9999, 12, 32}, false},
        {{9999, 2, 29}, false},
        {{1990, 5, 5}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isReadableDate(c.date), c.readable) << isoDateText(c.date);
    // The last Saturday a date can name, and nothing after it.
    EXPECT_EQ(drawIsoDate(lastReadableDrawIndex()), "9999-12-25");
    // The Saturday after 9999-12-25 is 10000-01-01, so a search from the last readable date must
    // land beyond the last index whose date can be read back.
    EXPECT_GT(firstDrawIndexFrom(lastReadableDate), lastReadableDrawIndex());
}

TEST(DrawCalendar, SaturdaysAndTheFirstDrawFromADay)
{
    // A Saturday before the first draw, such as April 28, 1990, is a Saturday but no draw, and a
    // search from an earlier day gives index 0. Between draws the search rounds up: day 2483 lies
    // after 354 * 7 = 2478, so it gives 355. The cases at -32996 and 40054 days lie outside a
    // signed 16-bit count, and index 40054 / 7 = 5722 lies beyond the last one drawDate accepts.
    const struct
    {
        CalendarDate date;
        long long days;
        bool saturday;
        std::optional<long long> drawOn;
        long long firstFrom;
    } cases[] = {
        {{1990, 5, 5}, 0, true, 0, 0},
        {{1990, 5, 6}, 1, false, std::nullopt, 1},
        {{1990, 5, 11}, 6, false, std::nullopt, 1},
        {{1990, 5, 12}, 7, true, 1, 1},
        {{1990, 5, 4}, -1, false, std::nullopt, 0},
        {{1990, 4, 28}, -7, true, std::nullopt, 0},
        {{1900, 1, 1}, -32996, false, std::nullopt, 0},
        {{1997, 2, 20}, 2483, false, std::nullopt, 355},
        {{1997, 2, 22}, 2485, true, 355, 355},
        {{2100, 1, 2}, 40054, true, 5722, 5722},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(isoDateText(c.date));
        EXPECT_EQ(daysFromFirstDraw(c.date), c.days);
        EXPECT_EQ(isSaturday(c.date), c.saturday);
        EXPECT_EQ(drawIndexOn(c.date), c.drawOn);
        EXPECT_EQ(firstDrawIndexFrom(c.date), c.firstFrom);
    }
}

} // namespace
} // namespace lotto
