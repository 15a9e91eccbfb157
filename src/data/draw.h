#pragma once

#include <array>
#include <cstdint>

namespace lotto {

// The six numbers of one draw in the order they were stored. 0 means "no number recorded";
// a draw of six zeros marks a week without a recorded draw.
struct Draw
{
    std::array<std::uint8_t, 6> numbers{};

    bool operator==(const Draw&) const = default;

    bool contains(int number) const
    {
        for (auto n : numbers)
            if (n == number)
                return true;
        return false;
    }
    bool isEmpty() const { return *this == Draw{}; }
};

constexpr int lowestNumber = 1;
constexpr int highestNumber = 48;
constexpr int numbersPerDraw = 6;

} // namespace lotto
