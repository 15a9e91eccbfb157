#pragma once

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
