/*
 * Cuts one line into fields and names its separators. The splitter goes through the line once,
 * handling quoted and plain fields apart, and stops at the first fault with a reason and the
 * number of the field; the fields cut before it stay in the result.
 */
#include "results_fields.h"

#include "draw_csv.h"

#include <algorithm>
#include <limits>

namespace lotto {

namespace {

bool isBlank(char c, Separator separator)
{
    // In a tab-separated line a tab is no blank, or skipping blanks would swallow empty fields:
    // two tabs in a row must leave one between them.
    return c == ' ' || (c == '\t' && separator != Separator::tab);
}

bool endsField(char c, Separator separator)
{
    return separator == Separator::blanks ? isBlank(c, separator) : c == separatorJoin(separator);
}

// A field that is no readable text: bytes that are not UTF-8, control characters.
bool readable(std::string_view text)
{
    // Plain ASCII, and an empty field, is settled here; other text counts as readable when
    // printableText gives it back unchanged.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; }))
        return true;
    return printableText(text, std::numeric_limits<std::size_t>::max()) == text;
}

// Reads the quoted field that starts at `at` (on the quote) into `text`; the position after the
// closing quote, or npos when the quote is not closed.
std::size_t readQuoted(std::string_view line, std::size_t at, std::string& text)
{
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        if (line[i] != '"') {
            // A doubled quote adds one quote and is stepped over as a pair, so "a""b" in the file
            // reads as a"b. Text read so far stays in `text` even when no closing quote follows.
            text += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            text += '"';
            ++i;
        } else {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

} // namespace

std::string_view separatorName(Separator separator)
{
    switch (separator) {
    case Separator::tab:
        return "tab";
    case Separator::semicolon:
        return "semicolon";
    case Separator::comma:
        return "comma";
    case Separator::blanks:
        return "blanks";
    }
    return "";
}

char separatorJoin(Separator separator)
{
    switch (separator) {
    case Separator::tab:
        return '\t';
    case Separator::semicolon:
        return ';';
    case Separator::comma:
        return ',';
    case Separator::blanks:
        return ' ';
    }
    return ' ';
}

bool holdsSeparator(std::string_view line, Separator separator)
{
    // A doubled quote flips this twice, so the scan is still inside the quoted field after it.
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == separatorJoin(separator))
            return true;
    }
    return false;
}

SplitLine splitFields(std::string_view line, Separator separator)
{
    SplitLine split;
    split.fields.reserve(12);
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < line.size() && isBlank(line[i], separator))
            ++i;
    };
    while (true) {
        skipBlanks();
        // Blanks at the end of a line open no further field, whereas a comma at the end does:
        // "1,2," has three fields, the last one empty.
        if (separator == Separator::blanks && i == line.size())
            break;
        Field field{{}, static_cast<int>(split.fields.size()) + 1};
        if (i < line.size() && line[i] == '"') {
            i = readQuoted(line, i, field.text);
            if (i == std::string_view::npos) {
                split.problem = "the quote that opens the field is not closed";
                split.problemField = field.number;
                return split;
            }
            skipBlanks();
            if (i < line.size() && !endsField(line[i], separator)) {
                split.problem = "the field goes on after its closing quote";
                split.problemField = field.number;
                return split;
            }
        } else {
            const std::size_t start = i;
            while (i < line.size() && !endsField(line[i], separator))
                ++i;
            // Trailing blanks are cut from plain fields only; what stands inside quotes is kept as
            // written.
            std::size_t end = i;
            while (end > start && isBlank(line[end - 1], separator))
                --end;
            field.text = line.substr(start, end - start);
        }
        if (!readable(field.text)) {
            split.problem = "\"" + printableText(field.text) + "\" holds a byte that is no text";
            split.problemField = field.number;
            return split;
        }
        split.fields.push_back(std::move(field));
        // Tested before stepping on: a separator that is the last character still leads to one
        // more round, which adds the empty last field.
        if (i >= line.size())
            break;
        ++i; // the separator
    }
    return split;
}

} // namespace lotto
