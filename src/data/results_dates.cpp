/*
 * Takes a written date apart into a ResultsDate and, in a second step, turns that into a calendar
 * day under an order the caller has settled. Reading drops a time of day, tries the all-number
 * form, then the form with a month name; text that fits neither gives nothing. The second step
 * starts from day in `first` and month in `second`, and swaps them where the form or the order
 * says otherwise. No state is kept between calls, and the helpers work on views into the caller's
 * text.
 */
#include "results_dates.h"

#include <array>
#include <cctype>

namespace lotto {

namespace {

// Compares with the ASCII range itself, so the result depends on no locale and a byte above 0x7f
// is simply no digit.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// The value of one to `longest` digits, or nothing.
std::optional<int> number(std::string_view text, std::size_t longest)
{
    // The length limit also bounds the value: callers pass 2 or 4, so it stays at 9999 or below
    // and cannot overflow. Signs and blanks fail the digit test below.
    if (text.empty() || text.size() > longest)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A name in full or its first three letters ("Sept" too, as some pages write September), as
// the index of `names` (1..), or 0.
template <std::size_t N>
int nameIndex(std::string_view word, const std::array<std::string_view, N>& names)
{
    // Keeps "Ma" or a lone letter from being taken for a name, and makes word[0] below valid.
    if (word.size() < 3)
        return 0;
    // Entry 0 is skipped because 0 is the answer for "no such name".
    for (std::size_t i = 1; i < N; ++i) {
        const std::string_view name = names[i];
        if (lower(word[0]) != lower(name[0]))
            continue;
        // Only whole forms match: "Mar" and "March" are found, "Marc" is not.
        if (sameLetters(word, name) || sameLetters(word, name.substr(0, 3)) ||
            (name == "September" && sameLetters(word, "Sept")))
            return static_cast<int>(i);
    }
    return 0;
}

// 01/03/1997, 1997-03-01: three numbers with one separator between them.
std::optional<ResultsDate> numericDate(std::string_view text)
{
    const std::size_t firstEnd = text.find_first_of("./-");
    if (firstEnd == std::string_view::npos)
        return std::nullopt;
    const char separator = text[firstEnd];
    // The second separator must be the same character as the first: "01/03-1997" ends here. A
    // third one stays in the last part and fails as a number.
    const std::size_t secondEnd = text.find(separator, firstEnd + 1);
    if (secondEnd == std::string_view::npos)
        return std::nullopt;
    const std::string_view a = text.substr(0, firstEnd);
    const std::string_view b = text.substr(firstEnd + 1, secondEnd - firstEnd - 1);
    const std::string_view c = text.substr(secondEnd + 1);
    ResultsDate date;
    date.separator = separator;
    // Four characters in the first part decide the form, and with it how long each part may be.
    // "1997-3-1" passes; "01/03/97" does not, because a year written last needs four digits.
    const bool yearFirst = a.size() == 4;
    const auto x = number(a, yearFirst ? 4 : 2), y = number(b, 2), z = number(c, yearFirst ? 2 : 4);
    if (!x || !y || !z || (!yearFirst && c.size() != 4))
        return std::nullopt;
    date.form = yearFirst ? ResultsDate::Form::yearFirst : ResultsDate::Form::numeric;
    date.year = yearFirst ? *x : *z;
    // `first` takes the earlier of the two numbers beside the year: "1997-03-01" gives first 3
    // (the month) and second 1 (the day), while "01/03/1997" gives first 1 and second 3 with their
    // meaning left open.
    date.first = yearFirst ? *y : *x;
    date.second = yearFirst ? *z : *y;
    return date;
}

// The words of a date, at most five (one more tells that there are too many).
struct Words
{
    std::array<std::string_view, 5> parts;
    std::size_t size = 0;
};

Words words(std::string_view text)
{
    Words found;
    std::size_t start = 0;
    // Runs one step past the end so that the last word is closed too. Separators in a row, as the
    // comma and blank in "Mar 1, 1997", leave no empty word between them.
    for (std::size_t i = 0; i <= text.size() && found.size < found.parts.size(); ++i) {
        const bool end = i == text.size() || text[i] == ' ' || text[i] == '\t' || text[i] == ',' ||
                         text[i] == '.' || text[i] == '-' || text[i] == '/';
        if (!end)
            continue;
        if (i > start)
            found.parts[found.size++] = text.substr(start, i - start);
        start = i + 1;
    }
    return found;
}

// A day of the month, perhaps as "1st", "22nd".
std::optional<int> dayNumber(std::string_view word)
{
    // The size test leaves at least one character in front of the suffix: "22nd" becomes "22",
    // while a bare "th" stays and fails as a number.
    for (std::string_view suffix : {"st", "nd", "rd", "th"})
        if (word.size() > 2 && sameLetters(word.substr(word.size() - 2), suffix))
            word.remove_suffix(2);
    return number(word, 2);
}

// 1 Mar 1997, Saturday 1 March 1997, Mar 1, 1997, Sat. 1-Mar-1997.
std::optional<ResultsDate> namedDate(std::string_view text)
{
    const Words all = words(text);
    ResultsDate date;
    std::size_t first = 0;
    // A fourth word can only be a weekday in front; with three words weekday stays 0, which means
    // none was written.
    if (all.size == 4) {
        date.weekday = nameIndex(all.parts[0], DrawCalendar::WeekdayNames);
        if (date.weekday == 0)
            return std::nullopt;
        first = 1;
    }
    const std::string_view* parts = all.parts.data() + first;
    if (all.size - first != 3 || parts[2].size() != 4)
        return std::nullopt;
    const auto year = number(parts[2], 4);
    if (!year)
        return std::nullopt;
    date.year = *year;
    // The middle word tells the two forms apart: in "1 Mar 1997" it is a month name, in "Mar 1,
    // 1997" it is not. Either way the day goes to `first` and the month to `second`.
    const bool dayFirst = nameIndex(parts[1], DrawCalendar::MonthNames) != 0;
    date.form = dayFirst ? ResultsDate::Form::dayName : ResultsDate::Form::nameDay;
    date.second = nameIndex(parts[dayFirst ? 1 : 0], DrawCalendar::MonthNames);
    const auto day = dayNumber(parts[dayFirst ? 0 : 1]);
    if (date.second == 0 || !day)
        return std::nullopt;
    date.first = *day;
    return date;
}

int weekdayOf(const CalendarDate& date)
{
    const long long days = DrawCalendar::daysFromFirstDraw(date);
    // Day 0 must come out as 7, Saturday: (0 + 6) % 7 + 1 = 7, and day 1 as 1, Sunday. Adding 7
    // inside mends the negative remainder of days before the first draw, so day -1 gives 6,
    // Friday.
    return static_cast<int>(((days % 7 + 7) % 7 + 6) % 7) + 1;
}

} // namespace

std::optional<DateOrder> dateOrderNamed(std::string_view name)
{
    for (DateOrder order :
         {DateOrder::dayMonthYear, DateOrder::monthDayYear, DateOrder::yearMonthDay})
        if (sameLetters(name, dateOrderName(order)))
            return order;
    return std::nullopt;
}

std::string_view dateOrderName(DateOrder order)
{
    switch (order) {
    case DateOrder::dayMonthYear:
        return "DMY";
    case DateOrder::monthDayYear:
        return "MDY";
    case DateOrder::yearMonthDay:
        return "YMD";
    }
    return "";
}

// The text without a time of day after the date, as spreadsheets write dates ("1997-03-01
// 00:00:00", "1997-03-01T00:00").
std::string_view withoutTime(std::string_view text)
{
    // Only a last part shaped 00:00 or 00:00:00 is cut off. In "1-OCT-1997" the T is found as
    // well, but "-1997" has no colon in its third place, so the text stays whole.
    const std::size_t at = text.find_last_of(" T");
    if (at == std::string_view::npos || at == 0)
        return text;
    const std::string_view time = text.substr(at + 1);
    const bool hours = time.size() == 5 || time.size() == 8;
    for (std::size_t i = 0; hours && i < time.size(); ++i)
        if ((i % 3 == 2) != (time[i] == ':') || (i % 3 != 2 && !isDigit(time[i])))
            return text;
    return hours ? trimmed(text.substr(0, at)) : text;
}

std::optional<ResultsDate> readResultsDate(std::string_view text)
{
    text = withoutTime(trimmed(text));
    if (text.empty() || text.size() > 40)
        return std::nullopt;
    // A date such as 1-Mar-1997 also has two equal separators; it fails here on "Mar" and is then
    // read by its words.
    if (auto date = numericDate(text))
        return date;
    return namedDate(text);
}

std::optional<CalendarDate> resultsDay(const ResultsDate& date, DateOrder order)
{
    // This reading, month from `second` and day from `first`, holds for month names and for
    // numbers with the day first. Only the branches below replace it.
    CalendarDate day{date.year, date.second, date.first};
    if (date.form == ResultsDate::Form::yearFirst) {
        if (order != DateOrder::yearMonthDay)
            return std::nullopt;
        day = {date.year, date.first, date.second};
    } else if (date.form == ResultsDate::Form::numeric) {
        if (order == DateOrder::yearMonthDay)
            return std::nullopt;
        // 03/01/1997 has first 3 and second 1, so month first makes it 1 March.
        if (order == DateOrder::monthDayYear)
            day = {date.year, date.first, date.second};
    }
    // Has to come before the weekday test, which counts days from this date.
    if (!DrawCalendar::isReadableDate(day))
        return std::nullopt;
    if (date.weekday != 0 && date.weekday != weekdayOf(day))
        return std::nullopt;
    return day;
}

std::string dateFormText(const ResultsDate& date, std::optional<DateOrder> order)
{
    const std::string s(1, date.separator);
    switch (date.form) {
    case ResultsDate::Form::yearFirst:
        return "year" + s + "month" + s + "day";
    case ResultsDate::Form::numeric:
        // Without a settled order both readings are named, since the numbers alone do not tell
        // them apart.
        if (!order)
            return "day" + s + "month" + s + "year or month" + s + "day" + s + "year";
        return order == DateOrder::monthDayYear ? "month" + s + "day" + s + "year"
                                                : "day" + s + "month" + s + "year";
    case ResultsDate::Form::dayName:
        return date.weekday != 0 ? "weekday day month year" : "day month year";
    case ResultsDate::Form::nameDay:
        return date.weekday != 0 ? "weekday month day, year" : "month day, year";
    }
    return "";
}

} // namespace lotto
