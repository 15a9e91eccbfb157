#include "draw_calendar.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <stdexcept>

namespace lotto::DrawCalendar {

namespace {

void requireIndex(int index)
{
    if (index < 0 || index > lastCalendarIndex())
        throw std::out_of_range("draw index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(lastCalendarIndex()));
}

void requireMonth(int month)
{
    if (month < 1 || month > 12)
        throw std::out_of_range("month " + std::to_string(month) + " is not 1..12");
}

// Day numbers are drawn right-aligned in two characters ("Saturday May  5, 1990").
std::string day2(int day)
{
    return std::string(DayNumberStrip.substr(2 * day - 2, 2));
}

std::string dateText(int index, std::string_view afterWeekday)
{
    const CalendarDate date = drawDate(index);
    return std::string(WeekdayNames[7]) + std::string(afterWeekday) +
           std::string(MonthNames[date.month]) + " " + day2(date.day) + ", " +
           std::to_string(date.year);
}

std::chrono::year_month_day yearMonthDay(const CalendarDate& date)
{
    return std::chrono::year_month_day{std::chrono::year{date.year},
                                       std::chrono::month{static_cast<unsigned>(date.month)},
                                       std::chrono::day{static_cast<unsigned>(date.day)}};
}

std::chrono::sys_days sysDays(const CalendarDate& date)
{
    return yearMonthDay(date);
}

CalendarDate calendarDate(std::chrono::sys_days days)
{
    const std::chrono::year_month_day date{days};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

// The value of `text` when it is decimal digits only, or nothing.
std::optional<int> digits(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
        text.front() < '0' || text.front() > '9')
        return std::nullopt;
    return value;
}

} // namespace

CalendarDate drawDate(int index)
{
    requireIndex(index);
    int day = index * 7 + firstDrawDate.day;
    int month = firstDrawDate.month;
    int year = firstDrawDate.year;
    // Counted from May, eight and four years hold exactly two and one February 29th inside the
    // calendar's range (2000 is a leap year and the range ends before 2100), so whole blocks can
    // be skipped before walking month by month.
    while (day > 2922) {
        day -= 2922;
        year += 8;
    }
    while (day > 1461) {
        day -= 1461;
        year += 4;
    }
    int length = 0;
    do {
        const int february = year % 4 == 0 ? 29 : 28;
        length = month == 2 ? february : MonthLengths[month];
        if (day > length) {
            day -= length;
            ++month;
        }
        if (month > 12) {
            month = 1;
            ++year;
        }
        length = month == 2 ? february : MonthLengths[month];
    } while (day > length);
    return CalendarDate{year, month, day};
}

std::string drawDateText(int index)
{
    return dateText(index, " ");
}

std::string drawDateTextWide(int index)
{
    return dateText(index, "  ");
}

std::string drawDateCountText(int index)
{
    std::string text = drawDateText(index);
    // The padding puts the count at the same place whatever the date's length.
    text.resize(29, ' ');
    text += " (" + std::to_string(index + 1) + (index == 0 ? " Draw)" : " Draws)");
    return text;
}

std::string monthHeading(int year, int month)
{
    requireMonth(month);
    std::string text = std::string(MonthNames[month]) + "  " + std::to_string(year);
    while (text.size() < 30)
        text = " " + text + " ";
    return text;
}

int weekdayOfFirst(int year, int month)
{
    requireMonth(month);
    // Months count from March so that February's leap day falls at the end of the counted year.
    int m = month;
    int y = year;
    if (month < 3) {
        m = month + 12;
        y = year - 1;
    }
    const int k = y > 2000 ? 1 : 0;
    // Converting to int truncates toward zero, as the congruence requires. The last term takes
    // off the leap day of each century year after 2000 (2000 itself keeps it).
    const int v = static_cast<int>((m - 2) * 2.59) + static_cast<int>(y * 1.25) -
                  k * static_cast<int>((y - 2000) * 0.01);
    return v % 7 + 1;
}

int calendarMonthLength(int year, int month)
{
    requireMonth(month);
    if (month != 2)
        return MonthLengths[month];
    return (year % 4 == 0 && year % 100 != 0) || year == 2000 ? 29 : 28;
}

int calendarCellDay(int firstWeekday, int monthLength, int weekRow, int column)
{
    if (weekRow < 1 || weekRow > 6 || column < 1 || column > 7)
        throw std::out_of_range("a month page has week rows 1..6 and columns 1..7");
    const int day = 7 * weekRow + column - firstWeekday - 6;
    return day >= 1 && day <= monthLength ? day : 0;
}

std::string dayCellText(int day)
{
    if (day == 0)
        return "  ";
    if (day < 1 || day > 31)
        throw std::out_of_range("day " + std::to_string(day) + " is not 1..31");
    return day2(day);
}

namespace {

// The whole number `value` at `out`, with leading zeros up to `width` digits.
char* writeDigits(long long value, int width, char* out)
{
    unsigned long long magnitude = static_cast<unsigned long long>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0 - magnitude;
    }
    char reversed[24];
    int length = 0;
    do {
        reversed[length++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 || length < width);
    while (length > 0)
        *out++ = reversed[--length];
    return out;
}

// The days from 1970-01-01 to the first draw.
long long firstDrawDay()
{
    return sysDays(firstDrawDate).time_since_epoch().count();
}

} // namespace

char* writeIsoDay(long long days, char* out)
{
    // The Gregorian calendar counted in eras of 400 years from 0000-03-01, in whole numbers:
    // every day that a 64-bit count of seconds can name is in its reach.
    const long long shifted = days + 719468;
    const long long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const long long dayOfEra = shifted - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const long long month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2);
    out = writeDigits(year, 4, out);
    *out++ = '-';
    out = writeDigits(month, 2, out);
    *out++ = '-';
    return writeDigits(day, 2, out);
}

std::string isoDateText(const CalendarDate& date)
{
    char text[isoDayLength];
    return {text, writeIsoDay(firstDrawDay() + daysFromFirstDraw(date), text)};
}

std::string drawIsoDate(long long index)
{
    char text[isoDayLength];
    return {text, writeIsoDay(firstDrawDay() + 7 * index, text)};
}

std::optional<CalendarDate> parseIsoDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const std::optional<int> year = digits(text.substr(0, 4)), month = digits(text.substr(5, 2)),
                             day = digits(text.substr(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    const CalendarDate date{*year, *month, *day};
    if (!isReadableDate(date))
        return std::nullopt;
    return date;
}

bool isReadableDate(const CalendarDate& date)
{
    return date.year <= lastReadableDate.year && yearMonthDay(date).ok();
}

long long daysFromFirstDraw(const CalendarDate& date)
{
    return (sysDays(date) - sysDays(firstDrawDate)).count();
}

bool isSaturday(const CalendarDate& date)
{
    return daysFromFirstDraw(date) % 7 == 0;
}

std::optional<long long> drawIndexOn(const CalendarDate& date)
{
    const long long days = daysFromFirstDraw(date);
    if (days < 0 || days % 7 != 0)
        return std::nullopt;
    return days / 7;
}

long long firstDrawIndexFrom(const CalendarDate& date)
{
    return std::max(0LL, (daysFromFirstDraw(date) + 6) / 7);
}

long long lastReadableDrawIndex()
{
    return daysFromFirstDraw(lastReadableDate) / 7;
}

} // namespace lotto::DrawCalendar
