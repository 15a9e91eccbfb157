#pragma once

#include "data/message_text.h"

#include <string>
#include <string_view>

namespace lotto {

// n in decimal, right-justified in `width` characters; a longer number is written in full.
std::string numberText(int n, int width);
// x with exactly `decimals` digits after the point, rounded half away from zero on the decimal
// value the double holds, right-justified in `width` characters. A negative value keeps its
// sign even when every shown digit is 0; negative zero is no negative value and shows as 0.
// Not-a-number and the infinities show as "nan", "inf" and "-inf".
std::string fixedText(double x, int width, int decimals);
// `text` with blanks put in front until it is at least `width` characters long.
std::string padLeft(std::string text, int width);

} // namespace lotto
