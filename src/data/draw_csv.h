#pragma once

#include "draw.h"
#include "message_text.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lotto {

// The history file format: a header "date,n1,n2,n3,n4,n5,n6", then one line per Saturday from
// May 5, 1990 in order, with an ISO date and the six numbers in stored order; six zeros mark a
// week without a draw. The built-in history uses it, and so do import and export. A UTF-8 byte
// order mark before the header and CR LF line ends are accepted.
struct CsvReadResult
{
    // The week of draws[0]: 0 for a whole history, later for a file of some weeks only.
    int firstWeek = 0;
    std::vector<Draw> draws;
    // Empty when the whole text was read; otherwise nothing was loaded (draws is empty) and
    // this says which line (1 = the header) is wrong and why.
    std::string error;
    int errorLine = 0;
    std::string reason; // the error without its line

    bool ok() const { return error.empty(); }
};

// Whether the first line must be May 5, 1990 (a whole history) or may be any Saturday from it
// on (a file of some weeks, one after the other).
enum class CsvStart
{
    firstDraw,
    anySaturday,
};
CsvReadResult readDrawCsv(std::string_view text, CsvStart start = CsvStart::firstDraw);

// One line of the format, given as its fields: the week of its date and its draw, or why the
// line is wrong. The line must be the draw of `week`; without one, its date may be any Saturday
// of the draws (the first line of a file of some weeks, or the add command's arguments).
struct CsvLine
{
    int week = 0;
    Draw draw;
    std::string reason; // empty when the line is valid

    bool ok() const { return reason.empty(); }
};
CsvLine readDrawLine(std::span<const std::string_view> fields,
                     std::optional<int> week = std::nullopt);
std::string writeDrawCsv(const std::vector<Draw>& draws);

// The history compiled into the program.
std::string_view builtInDrawCsv();

} // namespace lotto
