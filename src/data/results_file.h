#pragma once

#include "draw.h"
#include "results_dates.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lotto {

// Reads the draws of a results file in whatever layout it comes: the program's own history form
// (read exactly as readDrawCsv reads it), or a table from a results page, a spreadsheet or
// another program. The layout is found from the file itself:
// - the separator: tab, semicolon, comma, or runs of blanks;
// - fields in double quotes ("" for a quote inside), and a header line or none;
// - the dates in any of the forms of results_dates.h, all in one form, perhaps with a time;
// - the six numbers in six fields or together in one, separated by blanks, dashes or commas,
//   in draw order, leading zeros allowed; six zeros mark a week without a draw;
// - a header decides which fields are the date and the numbers (n1..n6, Ball 1..6,
//   Number 1..6, "Winning Numbers"; never a bonus, extra or supplementary number or a draw
//   number); without one, the first field that reads as a date and the first six numbers after
//   it. A table of blanks has no field names to go by, so its header only marks itself.
// - the rows in any order, newest first as results pages list them, each week once (or again
//   with the same numbers).
// It does not guess the order of day and month: when more than one order makes every date a
// Saturday, the reader refuses and asks for the order. Nor does it decide what the weeks do to
// the known history; import planning does.
struct ResultsFileOptions
{
    std::optional<DateOrder> dateOrder;
    // The date field and the number fields, by header name or by field number from 1; empty to
    // find them. Six number fields, or one that holds all six.
    std::string dateColumn;
    std::vector<std::string> numberColumns;
    // Whether the first line is a header; found from the line when not given.
    std::optional<bool> header;
};

// What the reader found, in words for the dry run.
struct ResultsLayout
{
    bool ownForm = false;
    std::string separator; // "comma", "semicolon", "tab", "blanks"
    bool header = false;
    std::string dateForm;      // "day/month/year"
    std::string dateOrder;     // "DMY", "MDY", "YMD"
    std::string dateColumn;    // "field 1 (Draw Date)"
    std::string numberColumns; // "fields 3 to 8 (Ball 1 .. Ball 6)"
};

struct ResultsReadResult
{
    ResultsLayout layout;
    // The weeks in order from week firstWeek on, each after the one before, as readDrawCsv
    // gives them, and for each the line of the file it came from.
    int firstWeek = 0;
    std::vector<Draw> draws;
    std::vector<int> lines;
    // Empty when the file was read; otherwise no draws, the line (from 1) and why, naming the
    // field.
    std::string reason;
    int errorLine = 0;

    bool ok() const { return reason.empty(); }
    // The file's line of week firstWeek + i, which import planning names as line i + 2.
    int lineOfPlannedLine(int plannedLine) const;
};

ResultsReadResult readResultsFile(std::string_view text, const ResultsFileOptions& options = {});

// One week written as one line of such a file ("1997-03-01 2 7 19 23 31 44", "1 Mar 1997,
// 2-7-19-23-31-44"), by the same rules and with the same refusals, never as a header: the week
// a command names on its command line.
ResultsReadResult readResultsLine(std::string_view line, ResultsFileOptions options = {});

// The lines a dry run prints before its summary: the separator, the date form and order, the
// fields taken, and the first and last weeks as the program's own form saves them.
std::string resultsLayoutText(const ResultsReadResult& result);

} // namespace lotto
