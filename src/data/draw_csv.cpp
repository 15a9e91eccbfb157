#include "draw_csv.h"

#include "draw_calendar.h"
#include "draw_history.h"
#include "message_text.h"
#include "store_versions.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>

namespace lotto {

namespace {

constexpr std::string_view Header = "date,n1,n2,n3,n4,n5,n6";

std::string quoted(std::string_view field)
{
    return "\"" + printableText(field) + "\"";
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

// Why the fields of one draw line are wrong, or nothing when they are a valid line for archive
// index `index`.
std::optional<std::string> checkDrawFields(std::span<const std::string_view> fields, int index,
                                           Draw& draw)
{
    if (fields.size() == 1 && fields.front().empty())
        return std::string("the line is empty");
    if (fields.size() != 1 + numbersPerDraw)
        return "expected a date and six numbers separated by commas, found " +
               std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields");

    const std::optional<CalendarDate> date = DrawCalendar::parseIsoDate(fields[0]);
    if (!date)
        return quoted(fields[0]) + " is not a date of the form YYYY-MM-DD";
    if (index == 0 && *date != DrawCalendar::firstDrawDate)
        return "the first draw's date must be " +
               DrawCalendar::isoDateText(DrawCalendar::firstDrawDate) + ", not " +
               DrawCalendar::isoDateText(*date);
    if (DrawCalendar::drawIndexOn(*date) != index)
        return "the date " + DrawCalendar::isoDateText(*date) + " is not the Saturday after " +
               DrawCalendar::drawIsoDate(index - 1);

    // Each field is read and then held to the store's rule, so that the first wrong field of
    // the line is the one told.
    DrawNumbers numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::string_view field = fields[i + 1];
        // Every number of a draw has one or two digits, which also keeps toInt from overflowing.
        if (!allDigits(field) || field.size() > 2 || toInt(field) > highestNumber)
            return quoted(field) + " is not a number from 0 to 48";
        numbers[i] = toInt(field);
        if (numberFault(numbers, i).kind == DrawFault::Kind::repeated)
            return "the number " + std::to_string(numbers[i]) + " appears twice";
        draw.numbers[i] = static_cast<std::uint8_t>(numbers[i]);
    }
    if (drawFault(numbers).kind == DrawFault::Kind::partlyEmpty)
        return std::string("the draw is partly empty: a week without a draw has six zeros, a draw "
                           "six numbers from 1 to 48");
    return std::nullopt;
}

// The week a line's date names when it may be any Saturday: its date's week, or 0 to let
// checkDrawFields say what is wrong with the line; nothing when the date is no draw's Saturday.
std::optional<int> weekOfFields(std::span<const std::string_view> fields, std::string& reason)
{
    const std::optional<CalendarDate> date = DrawCalendar::parseIsoDate(fields.front());
    if (!date)
        return 0;
    const std::optional<long long> week = DrawCalendar::drawIndexOn(*date);
    if (!week) {
        reason = "the date " + DrawCalendar::isoDateText(*date) +
                 " is not a Saturday of the draws, which began on " +
                 DrawCalendar::isoDateText(DrawCalendar::firstDrawDate);
        return std::nullopt;
    }
    // Beyond the calendar, the history's own limit speaks.
    return static_cast<int>(std::min<long long>(*week, DrawHistory::maximumDrawCount()));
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

CsvLine readDrawLine(std::span<const std::string_view> fields, std::optional<int> week)
{
    CsvLine line;
    if (!week) {
        week = weekOfFields(fields, line.reason);
        if (!week)
            return line;
    }
    line.week = *week;
    if (*week >= DrawHistory::maximumDrawCount()) {
        line.reason = "the history can hold at most " +
                      std::to_string(DrawHistory::maximumDrawCount()) + " draws, up to " +
                      DrawCalendar::drawDateText(DrawHistory::maximumDrawCount() - 1);
        return line;
    }
    if (std::optional<std::string> reason = checkDrawFields(fields, *week, line.draw))
        line.reason = *reason;
    return line;
}

CsvReadResult readDrawCsv(std::string_view text, CsvStart start)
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
        // The first line of a file of some weeks names its week by its date.
        const bool weekFromDate = i == 1 && start == CsvStart::anySaturday;
        const CsvLine line = readDrawLine(
            split(lines[i], ','),
            weekFromDate ? std::nullopt
                         : std::optional<int>(result.firstWeek + static_cast<int>(i) - 1));
        if (!line.ok())
            return failure(lineNumber, line.reason);
        if (weekFromDate)
            result.firstWeek = line.week;
        result.draws.push_back(line.draw);
    }
    return result;
}

std::string writeDrawCsv(const std::vector<Draw>& draws)
{
    std::string text(Header);
    text += '\n';
    for (std::size_t i = 0; i < draws.size(); ++i) {
        text += DrawCalendar::drawIsoDate(static_cast<long long>(i));
        for (int n : draws[i].numbers) {
            text += ',';
            text += std::to_string(n);
        }
        text += '\n';
    }
    return text;
}

} // namespace lotto
