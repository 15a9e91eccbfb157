#include "results_columns.h"

#include "draw.h"
#include "draw_csv.h"
#include "results_file.h"

#include <algorithm>
#include <cctype>

namespace lotto {

namespace {

// A header's field name without case, blanks or punctuation: "Ball 1" and "ball_1" are "ball1".
std::string plainName(std::string_view name)
{
    std::string plain;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return plain;
}

bool contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

// Fields that hold numbers which are not the six drawn ones.
bool isOtherNumber(const std::string& name)
{
    for (std::string_view word :
         {"bonus", "extra", "supp", "jackpot", "winner", "prize", "power", "additional", "special"})
        if (contains(name, word))
            return true;
    return name == "draw" || name.starts_with("drawno") || name.starts_with("drawnum") ||
           name.starts_with("drawnr") || name == "no" || name == "id";
}

// 1..6 for the fields named n1..n6, Ball 1..6, Number 1..6 and the like, else 0.
int numberOfName(const std::string& name)
{
    if (name.empty() || isOtherNumber(name))
        return 0;
    const char last = name.back();
    if (last < '1' || last > '6')
        return 0;
    const std::string_view prefix = std::string_view(name).substr(0, name.size() - 1);
    for (std::string_view word : {"", "n", "b", "ball", "number", "num", "no", "nr", "nummer"})
        if (prefix == word)
            return last - '0';
    return 0;
}

bool isAllNumbersName(const std::string& name)
{
    for (std::string_view word :
         {"winningnumbers", "numbers", "balls", "winningballs", "drawnnumbers", "numbersdrawn",
          "mainnumbers", "result", "results"})
        if (name == word)
            return true;
    return false;
}

bool isNumberToken(std::string_view text)
{
    if (text.empty() || text.size() > 3)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Whether a field holds several numbers, as "5 12 19 24 28 30" or "05-12-19-24-28-30".
bool holdsSeveralNumbers(std::string_view text)
{
    int numbers = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] >= '0' && text[i] <= '9')
            continue;
        if (i < text.size() && text[i] != ' ' && text[i] != '-' && text[i] != ',')
            return false;
        numbers += i > start;
        start = i + 1;
    }
    return numbers > 1;
}

// The first field from `from` on that reads as a date, joined, or nothing.
std::optional<std::size_t> firstDate(std::vector<Field>& fields, std::size_t from,
                                     Separator separator)
{
    for (std::size_t i = from; i < fields.size(); ++i)
        if (joinDate(fields, i, separator))
            return i;
    return std::nullopt;
}

// The field an option names, by header name or by number from 1.
std::optional<std::size_t> namedField(const ResultsColumns& columns, const std::string& name)
{
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos &&
        name.size() < 4 && std::stoi(name) >= 1)
        return static_cast<std::size_t>(std::stoi(name) - 1);
    for (std::size_t i = 0; i < columns.names.size(); ++i)
        if (plainName(columns.names[i]) == plainName(name))
            return i;
    return std::nullopt;
}

// The number fields a header names: n1..n6 in their order, or one "Winning Numbers".
std::vector<std::size_t> headerNumbers(const std::vector<std::string>& names)
{
    std::vector<std::size_t> numbers(numbersPerDraw, names.size());
    int found = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string plain = plainName(names[i]);
        if (isAllNumbersName(plain))
            return {i};
        if (const int n = numberOfName(plain); n != 0 && numbers[n - 1] == names.size()) {
            numbers[n - 1] = i;
            ++found;
        }
    }
    if (found != numbersPerDraw)
        return {};
    return numbers;
}

// The six numbers that follow each other first after the date (other fields such as a weekday
// may come before them), or one field after it holding several; the six stop at a field that is
// no number.
std::vector<std::size_t> numbersAfter(const std::vector<Field>& fields, std::size_t date,
                                      const std::vector<std::string>& names)
{
    std::vector<std::size_t> numbers;
    for (std::size_t i = date + 1; i < fields.size() && numbers.size() < 6; ++i) {
        // A field the header names as a bonus or a draw number is none of the six.
        if (i < names.size() && isOtherNumber(plainName(names[i])))
            continue;
        if (isNumberToken(fields[i].text))
            numbers.push_back(i);
        else if (!numbers.empty())
            return numbers;
        else if (holdsSeveralNumbers(fields[i].text))
            return {i};
    }
    return numbers;
}

} // namespace

std::optional<ResultsDate> joinDate(std::vector<Field>& fields, std::size_t index,
                                    Separator separator)
{
    return joinDate(fields, index, separator, 0);
}

std::optional<ResultsDate> joinDate(std::vector<Field>& fields, std::size_t index,
                                    Separator separator, std::size_t likely)
{
    const std::size_t longest = std::min<std::size_t>(4, fields.size() - index);
    const auto join = [&](std::size_t span) -> std::optional<ResultsDate> {
        std::string text = fields[index].text;
        for (std::size_t i = 1; i < span; ++i)
            text += separatorJoin(separator) + fields[index + i].text;
        std::optional<ResultsDate> date = readResultsDate(text);
        if (date) {
            fields[index].text = std::move(text);
            fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(index + 1),
                         fields.begin() + static_cast<std::ptrdiff_t>(index + span));
        }
        return date;
    };
    if (likely > 1 && likely <= longest)
        if (auto date = join(likely))
            return date;
    // The fewest fields that read as a date: a date never ends in a piece that is a date too.
    for (std::size_t span = 1; span <= longest; ++span)
        if (span != likely || likely <= 1)
            if (auto date = join(span))
                return date;
    return std::nullopt;
}

std::string fieldName(const ResultsColumns& columns, std::size_t index, int fieldNumber)
{
    std::string name = "field " + std::to_string(fieldNumber);
    if (index < columns.names.size() && !columns.names[index].empty())
        name += " (" + printableText(columns.names[index]) + ")";
    return name;
}

namespace {

bool hasLetter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// A header names fields; a line with four digits in a row holds a year, and is a line of draws
// whose date is mistyped, not a header to pass over.
bool looksLikeHeader(std::string_view line)
{
    int digits = 0;
    for (char c : line) {
        digits = c >= '0' && c <= '9' ? digits + 1 : 0;
        if (digits == 4)
            return false;
    }
    return hasLetter(line);
}

ColumnsFound notFound(int line, std::string problem)
{
    return {std::nullopt, std::move(problem), line};
}

// What keeps the columns from being found, and whether it is the header's fault (an option
// names a field it lacks) or that of the first line of draws.
struct ColumnProblem
{
    std::string text;
    bool inHeader = false;
};

ColumnProblem missingField(const std::string& name)
{
    return {"the header has no field \"" + printableText(name) + "\"", true};
}

// The date field, from the options, the header or the first line of draws, joined in `row`.
std::optional<ColumnProblem> findDate(ResultsColumns& columns, std::vector<Field>& row,
                                      const ResultsFileOptions& options)
{
    std::optional<std::size_t> date;
    if (!options.dateColumn.empty()) {
        date = namedField(columns, options.dateColumn);
        if (!date)
            return missingField(options.dateColumn);
        if (*date >= row.size() || !joinDate(row, *date, columns.separator))
            return ColumnProblem{
                fieldName(columns, *date,
                          *date < row.size() ? row[*date].number : static_cast<int>(*date) + 1) +
                " holds no date"};
    }
    for (std::size_t i = 0; !date && i < columns.names.size(); ++i)
        if (plainName(columns.names[i]).find("date") != std::string::npos && i < row.size() &&
            joinDate(row, i, columns.separator))
            date = i;
    if (!date)
        date = firstDate(row, 0, columns.separator);
    if (!date)
        return ColumnProblem{"no field reads as a date such as 1997-03-01, 01/03/1997, 1 Mar "
                             "1997 or Mar 1, 1997"};
    columns.date = *date;
    return std::nullopt;
}

// The number fields, from the options, the header or the first line of draws.
std::optional<ColumnProblem> findNumbers(ResultsColumns& columns, const std::vector<Field>& row,
                                         const ResultsFileOptions& options)
{
    for (const std::string& name : options.numberColumns) {
        const std::optional<std::size_t> field = namedField(columns, name);
        if (!field)
            return missingField(name);
        columns.numbers.push_back(*field);
    }
    if (columns.numbers.empty() && columns.header)
        columns.numbers = headerNumbers(columns.names);
    if (columns.numbers.empty())
        columns.numbers = numbersAfter(row, columns.date, columns.names);
    if (columns.numbers.size() == 1 || columns.numbers.size() == numbersPerDraw)
        return std::nullopt;
    const std::string expected = "expected six numbers after the date in " +
                                 fieldName(columns, columns.date, row[columns.date].number) +
                                 ", found " + std::to_string(columns.numbers.size());
    const std::size_t next = columns.numbers.empty() ? row.size() : columns.numbers.back() + 1;
    if (next >= row.size())
        return ColumnProblem{expected};
    return ColumnProblem{fieldName(columns, next, row[next].number) + ": \"" +
                         printableText(row[next].text) + "\" is not a number from 1 to 48 (" +
                         expected + ")"};
}

} // namespace

ColumnsFound findColumns(NumberedLine first, NumberedLine second, Separator separator,
                         const ResultsFileOptions& options)
{
    ResultsColumns columns;
    columns.separator = separator;
    SplitLine split = splitFields(first.text, separator);
    if (!split.problem.empty())
        return notFound(first.number,
                        "field " + std::to_string(split.problemField) + ": " + split.problem);
    NumberedLine draws = first;
    std::vector<Field> probe = split.fields;
    if (options.header.value_or(!firstDate(probe, 0, separator) && looksLikeHeader(first.text))) {
        columns.header = true;
        // Between blanks, "Ball 1" is two fields: such a header names nothing.
        for (const Field& field : split.fields)
            if (separator != Separator::blanks)
                columns.names.push_back(field.text);
        if (second.number == 0)
            return notFound(first.number, "no line of draws follows the header");
        draws = second;
        split = splitFields(second.text, separator);
        if (!split.problem.empty())
            return notFound(second.number,
                            "field " + std::to_string(split.problemField) + ": " + split.problem);
    }
    const std::size_t fieldCount = split.fields.size();
    std::optional<ColumnProblem> problem = findDate(columns, split.fields, options);
    columns.dateSpan = fieldCount - split.fields.size() + 1;
    if (!problem)
        problem = findNumbers(columns, split.fields, options);
    if (problem)
        return notFound(problem->inHeader ? first.number : draws.number, problem->text);
    return {columns, {}, 0};
}

} // namespace lotto
