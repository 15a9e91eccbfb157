#pragma once

#include "data/draw.h"
#include "data/draw_history.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace lotto {

// Lets failed expectations show a draw as its six numbers.
inline void PrintTo(const Draw& draw, std::ostream* out)
{
    *out << '{';
    for (std::size_t i = 0; i < draw.numbers.size(); ++i)
        *out << (i == 0 ? "" : " ") << static_cast<int>(draw.numbers[i]);
    *out << '}';
}

// n in decimal with leading blanks up to `width` characters, written out for expectations.
inline std::string rightAligned(int n, int width)
{
    std::string digits = std::to_string(n);
    return std::string(
               static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))),
               ' ') +
           digits;
}

// The items (draws, calls) of `first` followed by those of `second`.
template <typename T> std::vector<T> concat(std::vector<T> first, const std::vector<T>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

inline Draw makeDraw(std::array<int, numbersPerDraw> numbers)
{
    Draw draw;
    std::transform(numbers.begin(), numbers.end(), draw.numbers.begin(),
                   [](int n) { return static_cast<std::uint8_t>(n); });
    return draw;
}

// `count` valid, ascending draws, each different from every other, so that a draw in the wrong
// place shows: the first five numbers spell the index in base 8, each digit in its own eighth of
// 1..40.
inline std::vector<Draw> generatedDraws(int count)
{
    std::vector<Draw> draws;
    for (int i = 0; i < count; ++i) {
        Draw draw;
        int rest = i;
        for (int k = 0; k < 5; ++k, rest /= 8)
            draw.numbers[static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>(8 * k + rest % 8 + 1);
        draw.numbers[5] = static_cast<std::uint8_t>(41 + i % 8);
        draws.push_back(draw);
    }
    return draws;
}

// `history` with its RecentTable built, as the program has it once it starts using a history.
inline DrawHistory withRecentTable(DrawHistory history)
{
    history.rebuildRecentTable();
    return history;
}

} // namespace lotto
