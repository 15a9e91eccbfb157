#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lotto {

// The fields of one line of a results file. Fields in double quotes may hold the separator and
// "" for a quote; blanks around a field are no part of it.
enum class Separator
{
    tab,
    semicolon,
    comma,
    blanks, // runs of spaces or tabs, as in a table copied from a page
};

std::string_view separatorName(Separator separator);
// The character that joins fields again into the text they were cut from.
char separatorJoin(Separator separator);
// Whether `line` holds `separator` outside quotes.
bool holdsSeparator(std::string_view line, Separator separator);

struct Field
{
    std::string text;
    int number = 0; // from 1, counted in the line as written
};

struct SplitLine
{
    std::vector<Field> fields;
    // Empty when the line was split and every field is readable text; otherwise why not, in
    // field problemField.
    std::string problem;
    int problemField = 0;
};

SplitLine splitFields(std::string_view line, Separator separator);

} // namespace lotto
