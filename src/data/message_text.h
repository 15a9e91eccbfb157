#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What every message of the program does with text it did not write itself: the bytes of a
// file, a file's name, an argument. The commands' messages and the readers' reasons alike.
namespace lotto {

// How a message shows a piece of a file or of a command line, whatever its bytes: control
// characters and bytes that are not UTF-8 escaped (\t, \n, \r, \x1b, ...), and a text of more
// than `longest` characters cut there with an ellipsis. A message never hands a terminal its
// escape sequences, nor a whole megabyte of one line.
std::string printableText(std::string_view text, std::size_t longest = 40);

// The numbers in decimal, in the order given, `separator` between them: "3, 9, 17, 26, 38, 44".
// A draw's numbers, an entry's slots and a random pick are all written by it.
template <typename Numbers>
std::string numbersText(const Numbers& numbers, std::string_view separator = ", ")
{
    std::string text;
    bool first = true;
    for (const auto number : numbers) {
        if (!first)
            text += separator;
        first = false;
        text += std::to_string(static_cast<int>(number));
    }
    return text;
}

} // namespace lotto
