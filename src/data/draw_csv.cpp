#include "draw_csv.h"

#include "draw_calendar.h"
#include "draw_history.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>

namespace lotto {

namespace {

using std::chrono::sys_days;

constexpr std::string_view Header = "date,n1,n2,n3,n4,n5,n6";
constexpr sys_days FirstDrawDay{std::chrono::year{1990} / std::chrono::May / 5};

std::string isoDate(sys_days day)
{
    const std::chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

sys_days dayOfIndex(int index)
{
    return FirstDrawDay + std::chrono::weeks{index};
}

bool allDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

int toInt(std::string_view digits)
{
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// Only real calendar days in the exact form YYYY-MM-DD.
std::optional<sys_days> parseIsoDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const std::string_view year = text.substr(0, 4), month = text.substr(5, 2),
                           day = text.substr(8, 2);
    if (!allDigits(year) || !allDigits(month) || !allDigits(day))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{toInt(year)},
                                           std::chrono::month{static_cast<unsigned>(toInt(month))},
                                           std::chrono::day{static_cast<unsigned>(toInt(day))}};
    if (!date.ok())
        return std::nullopt;
    return sys_days{date};
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Why one draw line is wrong, or nothing when it is a valid line for archive index `index`.
std::optional<std::string> checkDrawLine(std::string_view line, int index, Draw& draw)
{
    if (line.empty())
        return std::string("the line is empty");
    const std::vector<std::string_view> fields = split(line, ',');
    if (fields.size() != 1 + numbersPerDraw)
        return "expected a date and six numbers separated by commas, found " +
               std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields");

    const std::optional<sys_days> date = parseIsoDate(fields[0]);
    if (!date)
        return "\"" + std::string(fields[0]) + "\" is not a date of the form YYYY-MM-DD";
    if (index == 0 && *date != FirstDrawDay)
        return "the first draw's date must be " + isoDate(FirstDrawDay) + ", not " + isoDate(*date);
    if (*date != dayOfIndex(index))
        return "the date " + isoDate(*date) + " is not the Saturday after " +
               isoDate(dayOfIndex(index - 1));

    int zeros = 0;
    for (int i = 0; i < numbersPerDraw; ++i) {
        const std::string_view field = fields[static_cast<std::size_t>(i + 1)];
        // Every number of a draw has one or two digits, which also keeps toInt from overflowing.
        if (!allDigits(field) || field.size() > 2 || toInt(field) > highestNumber)
            return "\"" + std::string(field) + "\" is not a number from 0 to 48";
        const int number = toInt(field);
        if (number == 0)
            ++zeros;
        else if (draw.contains(number))
            return "the number " + std::to_string(number) + " appears twice";
        draw.numbers[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(number);
    }
    if (zeros != 0 && zeros != numbersPerDraw)
        return std::string("the draw is partly empty: a week without a draw has six zeros, a draw "
                           "six numbers from 1 to 48");
    return std::nullopt;
}

CsvReadResult failure(int line, const std::string& reason)
{
    CsvReadResult result;
    result.errorLine = line;
    result.reason = reason;
    result.error = "line " + std::to_string(line) + ": " + reason;
    return result;
}

} // namespace

CsvReadResult readDrawCsv(std::string_view text)
{
    // Spreadsheet programs start their UTF-8 files with a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // One newline after the last line is usual; anything more is an empty line.
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    std::vector<std::string_view> lines = split(text, '\n');
    // Files saved on Windows end their lines with CR LF; the CR is no part of the line.
    for (std::string_view& line : lines)
        if (line.ends_with('\r'))
            line.remove_suffix(1);

    if (lines.front() != Header)
        return failure(1, "the first line must be the header \"" + std::string(Header) + "\"");

    CsvReadResult result;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        const int index = static_cast<int>(i) - 1;
        if (index >= DrawHistory::maximumDrawCount())
            return failure(lineNumber,
                           "the history can hold at most " +
                               std::to_string(DrawHistory::maximumDrawCount()) + " draws, up to " +
                               DrawCalendar::drawDateText(DrawHistory::maximumDrawCount() - 1));
        Draw draw;
        if (std::optional<std::string> reason = checkDrawLine(lines[i], index, draw))
            return failure(lineNumber, *reason);
        result.draws.push_back(draw);
    }
    return result;
}

std::string writeDrawCsv(const std::vector<Draw>& draws)
{
    std::string text(Header);
    text += '\n';
    for (std::size_t i = 0; i < draws.size(); ++i) {
        text += isoDate(dayOfIndex(static_cast<int>(i)));
        for (int n : draws[i].numbers) {
            text += ',';
            text += std::to_string(n);
        }
        text += '\n';
    }
    return text;
}

} // namespace lotto
