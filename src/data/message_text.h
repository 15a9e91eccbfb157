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

} // namespace lotto
