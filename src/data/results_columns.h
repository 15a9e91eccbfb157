#pragma once

#include "results_dates.h"
#include "results_fields.h"

#include <optional>
#include <string>
#include <vector>

namespace lotto {

struct ResultsFileOptions;

// Which fields of a results file's lines hold the date and the numbers, found from its header or
// its first line of draws, or named by the options. Indices count the fields of a line once a
// date written over several fields (Mar 1, 1997 unquoted between commas) is joined into one.
struct ResultsColumns
{
    Separator separator = Separator::comma;
    bool header = false;
    std::vector<std::string> names; // the header's fields
    std::size_t date = 0;
    std::size_t dateSpan = 1; // the fields the first line's date was written over, tried first
    std::vector<std::size_t> numbers; // six fields, or one holding all six
};

// Joins the fewest fields from `index` on that together read as a date into one, and returns
// that date, or nothing when none does.
std::optional<ResultsDate> joinDate(std::vector<Field>& fields, std::size_t index,
                                    Separator separator);
// The same, trying a span of `likely` fields first: a file writes its dates alike.
std::optional<ResultsDate> joinDate(std::vector<Field>& fields, std::size_t index,
                                    Separator separator, std::size_t likely);

struct ColumnsFound
{
    std::optional<ResultsColumns> columns;
    // Otherwise why not, at which line of the file.
    std::string problem;
    int line = 0;
};

// `first` and `second` are the first two lines of the file that are not blank, with their line
// numbers; second.number is 0 when there is one line only.
struct NumberedLine
{
    int number = 0;
    std::string_view text;
};
ColumnsFound findColumns(NumberedLine first, NumberedLine second, Separator separator,
                         const ResultsFileOptions& options);

// "field 3 (Ball 2)", or "field 3" without a header.
std::string fieldName(const ResultsColumns& columns, std::size_t index, int fieldNumber);

} // namespace lotto
