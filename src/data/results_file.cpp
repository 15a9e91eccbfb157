/*
 * Reads a whole results file into consecutive weeks of draws, or refuses it with a line and a
 * reason. A text under the program's own header goes straight to the CSV reader; for others the
 * columns are found, each line becomes a row, the order of day and month is settled for all rows
 * together, and the rows are then put in week order. Each stage relies on the one before: the
 * order needs dates of one form, and sorting needs the weeks that settling the order fills in. The
 * first refusal ends the reading, and the refused result carries no draws.
 */
#include "results_file.h"

#include "draw_calendar.h"
#include "draw_csv.h"
#include "draw_history.h"
#include "message_text.h"
#include "results_columns.h"

#include <algorithm>

namespace lotto {

namespace {

constexpr std::string_view OwnHeader = "date,n1,n2,n3,n4,n5,n6";

// One line of draws as read, before the file settles the order of day and month.
struct ResultsRow
{
    int line = 0;
    // The position after a split date is joined, used to look up the column; dateField is its
    // number in the line as written, used in messages.
    std::size_t dateIndex = 0;
    int dateField = 0;
    int dateSpan = 1; // the fields the date was written over
    std::string dateText;
    ResultsDate date;
    Draw draw;
    // Holds no meaning until settleWeek has accepted the date, and can be overwritten when a
    // second order is tried.
    long long week = 0;
};

struct Refusal
{
    int line = 0;
    std::string reason;
};

// Draws and lines stay empty, so a refused file never hands on part of its weeks.
ResultsReadResult refused(int line, std::string reason)
{
    ResultsReadResult result;
    result.errorLine = line;
    result.reason = std::move(reason);
    return result;
}

// The lines of the text that are not blank, numbered from 1.
std::vector<NumberedLine> contentLines(std::string_view text)
{
    // Blank lines are left out but still counted, so the numbers match what an editor shows. The
    // entries are views into `text`, which must outlive them.
    std::vector<NumberedLine> lines;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++number;
        // Takes off what a Windows line end leaves behind, which would otherwise stick to the last
        // field.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") != std::string_view::npos)
            lines.push_back({number, line});
        start = end + 1;
    }
    return lines;
}

std::string quoted(std::string_view text)
{
    return "\"" + printableText(text) + "\"";
}

std::optional<int> numberValue(std::string_view text)
{
    // Three characters at most keep the sum from overflowing and still allow "05" or "005". Zero
    // is let through, because a week without a draw is written with zeros; readNumbers judges it.
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value <= highestNumber ? std::optional<int>(value) : std::nullopt;
}

// The numbers a field holds when it holds all six: "5 12 19 24 28 30", "05-12-19-24-28-30".
std::vector<std::string_view> numberWords(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // The step past the end closes the last word. Neighbouring separators give no empty word, so
    // "5 - 12" is two words. The count is left to the caller to check.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ' && text[i] != '-' && text[i] != ',')
            continue;
        if (i > start)
            words.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    return words;
}

// The six numbers of a line of draws, or why not.
std::optional<std::string> readNumbers(const ResultsColumns& columns,
                                       const std::vector<Field>& fields, Draw& draw)
{
    std::vector<std::pair<std::string_view, std::size_t>> words; // a number and its field
    for (std::size_t index : columns.numbers) {
        // The missing field is numbered on from the last one present. With seven fields left after
        // joining the date and the last numbered 9, index 7 is reported as field 10. The list
        // cannot be empty here, since readRow has already found the date in it.
        if (index >= fields.size())
            return fieldName(columns, index,
                             fields.back().number + int(index - fields.size()) + 1) +
                   " is missing: expected a number from 1 to 48";
        // With a column per number each field is taken whole, so a field with two numbers in it
        // fails below as no number.
        if (columns.numbers.size() != 1) {
            words.emplace_back(fields[index].text, index);
            continue;
        }
        for (std::string_view word : numberWords(fields[index].text))
            words.emplace_back(word, index);
        // Also keeps the index into draw.numbers in range further down.
        if (words.size() != numbersPerDraw)
            return fieldName(columns, index, fields[index].number) + ": " +
                   quoted(fields[index].text) + " holds " + std::to_string(words.size()) +
                   (words.size() == 1 ? " number" : " numbers") + ", not six";
    }
    int zeros = 0;
    std::size_t firstZero = 0; // the field of the first zero
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto [word, index] = words[i];
        const auto where = [&] { return fieldName(columns, index, fields[index].number) + ": "; };
        const std::optional<int> number = numberValue(word);
        if (!number)
            return where() + quoted(word) + " is not a number from 1 to 48";
        // The count goes up for zeros only, since the left side is tested first; the first of them
        // is remembered for the message.
        if (*number == 0 && zeros++ == 0)
            firstZero = index;
        // Has to run before the number is stored, or it would find itself. Zero is exempt because
        // an empty week repeats it.
        if (*number != 0 && draw.contains(*number))
            return where() + "the number " + std::to_string(*number) + " appears twice";
        draw.numbers[i] = static_cast<std::uint8_t>(*number);
    }
    // Six zeros are a week without a draw and pass; 5 12 19 0 28 30 has one zero and is refused at
    // the field of that zero.
    if (zeros != 0 && zeros != numbersPerDraw)
        return fieldName(columns, firstZero, fields[firstZero].number) +
               ": the draw is partly empty: a week without a draw has six zeros, a draw six "
               "numbers from 1 to 48";
    return std::nullopt;
}

// One line of draws in the columns found, or why not.
std::optional<Refusal> readRow(const ResultsColumns& columns, NumberedLine line, ResultsRow& row)
{
    SplitLine split = splitFields(line.text, columns.separator);
    if (!split.problem.empty())
        return Refusal{line.number,
                       "field " + std::to_string(split.problemField) + ": " + split.problem};
    std::vector<Field>& fields = split.fields;
    row.line = line.number;
    row.dateIndex = columns.date;
    if (columns.date >= fields.size())
        return Refusal{line.number, fieldName(columns, columns.date, int(columns.date) + 1) +
                                        " is missing: expected a date"};
    // Taken before joinDate changes the list of fields.
    row.dateField = fields[columns.date].number;
    // The drop in the count tells how many fields the date took: Mar 1, 1997 unquoted in front of
    // six numbers is eight fields, seven after joining, so the span is 8 - 7 + 1 = 2.
    const std::size_t count = fields.size();
    const std::optional<ResultsDate> date =
        joinDate(fields, columns.date, columns.separator, columns.dateSpan);
    row.dateSpan = static_cast<int>(count - fields.size()) + 1;
    if (!date)
        return Refusal{line.number, fieldName(columns, columns.date, row.dateField) + ": " +
                                        quoted(fields[columns.date].text) + " is not a date"};
    row.date = *date;
    // Read after the join, so messages quote the whole date and not its first piece. The number
    // columns too count joined fields, which is why the numbers are read last.
    row.dateText = fields[columns.date].text;
    if (auto problem = readNumbers(columns, fields, row.draw))
        return Refusal{line.number, *problem};
    return std::nullopt;
}

std::string dateWhere(const ResultsColumns& columns, const ResultsRow& row)
{
    return fieldName(columns, row.dateIndex, row.dateField) + ": ";
}

// The week of a row's date read in `order`, or why it is no draw's week.
std::optional<Refusal> settleWeek(const ResultsColumns& columns, ResultsRow& row, DateOrder order)
{
    // On success the row's week is filled in; on refusal it keeps whatever it held.
    const std::optional<CalendarDate> day = resultsDay(row.date, order);
    // The date is tried again without its weekday: if it is a day then, the weekday was the only
    // thing wrong and the message can say so. Otherwise the plainer message below applies.
    ResultsDate withoutWeekday = row.date;
    withoutWeekday.weekday = 0;
    if (!day && row.date.weekday != 0)
        if (const auto named = resultsDay(withoutWeekday, order))
            return Refusal{row.line, dateWhere(columns, row) + quoted(row.dateText) + " names a " +
                                         std::string(DrawCalendar::WeekdayNames[row.date.weekday]) +
                                         ", but " + DrawCalendar::isoDateText(*named) +
                                         " is not one"};
    if (!day)
        return Refusal{row.line, dateWhere(columns, row) + quoted(row.dateText) +
                                     " is no day of the calendar read as " +
                                     dateFormText(row.date, order)};
    const std::optional<long long> week = DrawCalendar::drawIndexOn(*day);
    if (!week) {
        // No draw index means either a day that is no Saturday or a Saturday too early, and the
        // two get different messages.
        const bool saturday = DrawCalendar::isSaturday(*day);
        return Refusal{row.line,
                       dateWhere(columns, row) + DrawCalendar::isoDateText(*day) +
                           (saturday ? " lies before the first draw, " +
                                           DrawCalendar::isoDateText(DrawCalendar::firstDrawDate)
                                     : std::string(" is not a Saturday"))};
    }
    // Weeks count from 0, so the last one allowed is the maximum less one. This also bounds the
    // week before it is narrowed to int in the result.
    if (*week >= DrawHistory::maximumDrawCount())
        return Refusal{row.line,
                       dateWhere(columns, row) + "the history can hold at most " +
                           std::to_string(DrawHistory::maximumDrawCount()) + " draws, up to " +
                           DrawCalendar::drawDateText(DrawHistory::maximumDrawCount() - 1)};
    row.week = *week;
    return std::nullopt;
}

// Every row's week in `order`, or the first row (in the file's order) that has none.
std::optional<Refusal> settleWeeks(const ResultsColumns& columns, std::vector<ResultsRow>& rows,
                                   DateOrder order)
{
    // Stops at the first refusal, leaving rows before it with weeks of this order and rows after
    // it untouched.
    for (ResultsRow& row : rows)
        if (auto refusal = settleWeek(columns, row, order))
            return refusal;
    return std::nullopt;
}

// The order of day and month in the file's dates: the only one its form has, the one the
// options give, or the only one that makes every date a draw's Saturday; and every row's week.
std::optional<Refusal> settleOrder(const ResultsColumns& columns, std::vector<ResultsRow>& rows,
                                   const ResultsFileOptions& options, DateOrder& order)
{
    // One row can speak for all because readRows lets only dates of one form through. There must
    // be at least one row.
    const ResultsDate::Form form = rows.front().date.form;
    if (form != ResultsDate::Form::numeric || options.dateOrder) {
        // Year-first dates ignore an order given in the options. For month names the value makes
        // no difference to the day, so day first merely fills the place.
        order = form == ResultsDate::Form::yearFirst ? DateOrder::yearMonthDay
                : form == ResultsDate::Form::numeric ? *options.dateOrder
                                                     : DateOrder::dayMonthYear;
        return settleWeeks(columns, rows, order);
    }
    // Both orders are tried on the whole file, as one date may not decide: 01/03/1997 is Saturday
    // 1 March or Friday 3 January, but 02/08/1997 is a Saturday either way, 2 August or 8
    // February.
    std::optional<Refusal> dayFirst = settleWeeks(columns, rows, DateOrder::dayMonthYear);
    std::optional<Refusal> monthFirst = settleWeeks(columns, rows, DateOrder::monthDayYear);
    if (!dayFirst && !monthFirst)
        return Refusal{rows.front().line,
                       dateWhere(columns, rows.front()) +
                           "every date is a Saturday read day first and month first alike; "
                           "--date-order DMY|MDY|YMD settles which"};
    // Month first was tried last, so the rows already hold its weeks and need no second pass.
    if (!monthFirst) {
        order = DateOrder::monthDayYear;
        return std::nullopt;
    }
    // The failed month-first pass has overwritten the weeks of the rows before the one it refused;
    // without another pass the rows would mix weeks of both orders.
    order = DateOrder::dayMonthYear;
    if (!dayFirst)
        return settleWeeks(columns, rows, order); // the weeks of this order, again
    // Neither fits: the order that reads further into the file says what is wrong.
    return dayFirst->line >= monthFirst->line ? dayFirst : monthFirst;
}

// Works on copies, so the draws keep the order they were written in; only the comparison ignores
// it.
bool sameNumbers(Draw a, Draw b)
{
    std::sort(a.numbers.begin(), a.numbers.end());
    std::sort(b.numbers.begin(), b.numbers.end());
    return a == b;
}

// The rows in week order, each week once and each after the one before, or why not.
std::optional<Refusal> orderWeeks(const ResultsColumns& columns, std::vector<ResultsRow>& rows)
{
    const auto earlier = [](const ResultsRow& a, const ResultsRow& b) { return a.week < b.week; };
    // Results pages list the newest first: their rows only need turning round.
    if (std::is_sorted(rows.rbegin(), rows.rend(), earlier))
        std::reverse(rows.begin(), rows.end());
    // Equal weeks may sit side by side in a sorted list, so duplicates are not caught here but in
    // the loop below, which needs them adjacent.
    if (!std::is_sorted(rows.begin(), rows.end(), earlier))
        std::stable_sort(rows.begin(), rows.end(), earlier);
    std::vector<ResultsRow> weeks;
    weeks.reserve(rows.size());
    for (ResultsRow& row : rows) {
        if (!weeks.empty() && weeks.back().week == row.week) {
            const ResultsRow& before = weeks.back();
            // A repeated week with the same six numbers is dropped without complaint, even when
            // they are written in another order.
            if (sameNumbers(before.draw, row.draw))
                continue;
            // The rows may have been turned round or sorted, so line numbers decide which of the
            // two came later in the file; the later one is the one refused.
            const ResultsRow& later = before.line > row.line ? before : row;
            const ResultsRow& earlier = before.line > row.line ? row : before;
            return Refusal{later.line, dateWhere(columns, later) + "the week of " +
                                           DrawCalendar::drawIsoDate(row.week) +
                                           " is given twice, on line " +
                                           std::to_string(earlier.line) + " as " +
                                           numbersText(earlier.draw.numbers, " ") +
                                           " and here as " + numbersText(later.draw.numbers, " ")};
        }
        // Sorted and not equal, the week can only lie further on. After week 5, week 8 is refused
        // and weeks 6 to 7 are named as missing.
        if (!weeks.empty() && weeks.back().week + 1 != row.week)
            return Refusal{row.line, dateWhere(columns, row) + "the weeks from " +
                                         DrawCalendar::drawIsoDate(weeks.back().week + 1) + " to " +
                                         DrawCalendar::drawIsoDate(row.week - 1) +
                                         " are missing (line " + std::to_string(weeks.back().line) +
                                         " has the week before): the weeks must follow each other"};
        weeks.push_back(std::move(row));
    }
    rows = std::move(weeks);
    return std::nullopt;
}

struct Chosen
{
    // The refusal counts only when this is empty.
    std::optional<ResultsColumns> columns;
    Refusal refusal;
};

// The separator: tab, semicolon or comma when the first line holds it, else blanks; the first
// under which the header or first line of draws shows a date and six numbers.
Chosen chooseColumns(const std::vector<NumberedLine>& lines, const ResultsFileOptions& options)
{
    // A line number of 0 tells findColumns that there is no second line.
    const NumberedLine second = lines.size() > 1 ? lines[1] : NumberedLine{};
    std::optional<Refusal> firstProblem;
    for (Separator separator :
         {Separator::tab, Separator::semicolon, Separator::comma, Separator::blanks}) {
        // Blanks are tried in every case, so at least one attempt is made and firstProblem is set
        // whenever the loop runs out.
        if (separator != Separator::blanks && !holdsSeparator(lines.front().text, separator))
            continue;
        ColumnsFound found = findColumns(lines.front(), second, separator, options);
        if (found.columns)
            return {found.columns, {}};
        // The first failure is kept, not the last: for a line with commas the reason found with
        // commas is reported, rather than the one from cutting it at blanks.
        if (!firstProblem)
            firstProblem = Refusal{found.line, found.problem};
    }
    return {std::nullopt, *firstProblem};
}

std::string weekLine(const ResultsReadResult& result, std::size_t i)
{
    // Entry i belongs to week firstWeek + i because the weeks follow each other without gaps;
    // `lines` runs alongside the draws.
    std::string text = DrawCalendar::drawIsoDate(result.firstWeek + static_cast<int>(i));
    for (int n : result.draws[i].numbers)
        text += "," + std::to_string(n);
    return text + " (line " + std::to_string(result.lines[i]) + ")";
}

// The fields as written: a date written over several fields moves the fields after it.
std::string numberFieldsText(const ResultsColumns& columns, const ResultsRow& first)
{
    const auto number = [&](std::size_t index) {
        // Turns an index among joined fields into the field number as written. With the date at
        // index 0 over two fields, index 1 becomes 1 + 1 + 1 = 3; fields in front of the date are
        // not shifted.
        return static_cast<int>(index) + 1 + (index > first.dateIndex ? first.dateSpan - 1 : 0);
    };
    if (columns.numbers.size() == 1)
        return fieldName(columns, columns.numbers.front(), number(columns.numbers.front()));
    std::string text = "fields";
    std::string names;
    for (std::size_t index : columns.numbers) {
        text += (text == "fields" ? " " : ", ") + std::to_string(number(index));
        // Names are listed only for the columns the header covers; without any, the brackets are
        // left out.
        if (index < columns.names.size())
            names += (names.empty() ? "" : ", ") + printableText(columns.names[index]);
    }
    return names.empty() ? text : text + " (" + names + ")";
}

// `first` must be the first row in the file's order, since its date form, field and span are what
// gets described.
ResultsLayout layoutOf(const ResultsColumns& columns, const ResultsRow& first, DateOrder order)
{
    ResultsLayout layout;
    layout.separator = separatorName(columns.separator);
    layout.header = columns.header;
    layout.dateForm = dateFormText(first.date, order);
    // Dates with a month name have one order only.
    const ResultsDate::Form form = first.date.form;
    // Left empty for month names, and resultsLayoutText then prints no order.
    if (form == ResultsDate::Form::numeric || form == ResultsDate::Form::yearFirst)
        layout.dateOrder = dateOrderName(order);
    layout.dateColumn = fieldName(columns, columns.date, first.dateField);
    layout.numberColumns = numberFieldsText(columns, first);
    return layout;
}

ResultsReadResult ownForm(std::string_view text)
{
    const CsvReadResult csv = readDrawCsv(text, CsvStart::anySaturday);
    ResultsReadResult result;
    result.layout.ownForm = true;
    result.firstWeek = csv.firstWeek;
    result.draws = csv.draws;
    for (std::size_t i = 0; i < csv.draws.size(); ++i)
        result.lines.push_back(static_cast<int>(i) + 2);
    result.reason = csv.reason;
    result.errorLine = csv.errorLine;
    return result;
}

// The rows of the lines of draws, all with dates in one form.
std::optional<Refusal> readRows(const ResultsColumns& columns,
                                const std::vector<NumberedLine>& lines,
                                std::vector<ResultsRow>& rows)
{
    rows.reserve(lines.size());
    for (std::size_t i = columns.header ? 1 : 0; i < lines.size(); ++i) {
        ResultsRow row;
        if (auto refusal = readRow(columns, lines[i], row))
            return refusal;
        // The separator belongs to the form, so 01/03/1997 and 08.03.1997 do not go together in
        // one file. settleOrder depends on this.
        if (!rows.empty() && !row.date.sameForm(rows.front().date))
            return Refusal{row.line, dateWhere(columns, row) + quoted(row.dateText) +
                                         " is written in another form than the date of line " +
                                         std::to_string(rows.front().line) + ", " +
                                         quoted(rows.front().dateText)};
        rows.push_back(std::move(row));
    }
    return std::nullopt;
}

} // namespace

int ResultsReadResult::lineOfPlannedLine(int plannedLine) const
{
    const std::size_t i = static_cast<std::size_t>(std::max(plannedLine - 2, 0));
    return i < lines.size() ? lines[i] : plannedLine;
}

ResultsReadResult readResultsFile(std::string_view text, const ResultsFileOptions& options)
{
    // A UTF-8 byte order mark would otherwise become part of the first field and hide the header
    // from the comparison below.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    const bool ownHeader = firstLine == OwnHeader || firstLine == std::string(OwnHeader) + "\r";
    // Naming columns or denying the header in the options sends even this header through the
    // general reader.
    if (ownHeader && options.dateColumn.empty() && options.numberColumns.empty() &&
        options.header.value_or(true))
        return ownForm(text);
    const std::vector<NumberedLine> lines = contentLines(text);
    if (lines.empty())
        return refused(1, "the file holds no draws");
    const Chosen chosen = chooseColumns(lines, options);
    if (!chosen.columns)
        return refused(chosen.refusal.line, chosen.refusal.reason);
    const ResultsColumns& columns = *chosen.columns;
    std::vector<ResultsRow> rows;
    // A starting value only: settleOrder sets the real order before the layout uses it, and after
    // a refusal no layout is made.
    DateOrder order = DateOrder::yearMonthDay;
    std::optional<Refusal> refusal = readRows(columns, lines, rows);
    if (!refusal)
        refusal = settleOrder(columns, rows, options, order);
    // Made before orderWeeks, which may turn the rows round; after that the front row is the
    // earliest week and not the first line of draws.
    const ResultsLayout layout = refusal ? ResultsLayout{} : layoutOf(columns, rows.front(), order);
    if (!refusal)
        refusal = orderWeeks(columns, rows);
    if (refusal)
        return refused(refusal->line, refusal->reason);
    ResultsReadResult result;
    result.layout = layout;
    // The rows are in week order now, so the front one gives the first week and the others follow
    // by position.
    result.firstWeek = static_cast<int>(rows.front().week);
    for (const ResultsRow& row : rows) {
        result.draws.push_back(row.draw);
        result.lines.push_back(row.line);
    }
    return result;
}

ResultsReadResult readResultsLine(std::string_view line, ResultsFileOptions options)
{
    // Even a line break at the very end is refused, so the caller has to pass the bare line.
    if (line.find('\n') != std::string_view::npos)
        return refused(1, "one line only: a week is one date and its six numbers");
    // Without this the line could be taken for a header; it also keeps the line away from the
    // program's own form.
    options.header = false;
    return readResultsFile(line, options);
}

std::string resultsLayoutText(const ResultsReadResult& result)
{
    const ResultsLayout& layout = result.layout;
    // Covers refused results as well, which have no draws, and makes the first and last entries
    // below exist.
    if (layout.ownForm || result.draws.empty())
        return {};
    const std::string order = layout.dateOrder.empty() ? "" : " (" + layout.dateOrder + ")";
    return "fields: separated by " + layout.separator +
           (layout.header ? ", after a header" : ", no header") + "\n" +
           "dates: " + layout.dateForm + order + " in " + layout.dateColumn + "\n" +
           "numbers: " + layout.numberColumns + "\n" + "first: " + weekLine(result, 0) + "\n" +
           "last: " + weekLine(result, result.draws.size() - 1) + "\n";
}

} // namespace lotto
