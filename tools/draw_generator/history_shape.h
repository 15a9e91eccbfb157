#pragma once

// The shape of the built-in draw history that the generator fills: how many weeks it holds,
// which of them form the recent table, and how that table is cut into the age blocks that the
// analyses look at. Shared by the search and the checks; neither depends on the other.

#include <array>
#include <cstdint>
#include <vector>

namespace lotto {

constexpr int drawTotal = 356;
constexpr int recentLength = 208;
constexpr int highestNumber = 48;
constexpr int numbersPerDraw = 6;

// Archive index of the draw in recent-table row 1..208: row 1 is the oldest of the latest 208.
constexpr int archiveIndexOfRow(int row)
{
    return drawTotal - recentLength - 1 + row;
}

// First recent-table row of the periods 1..5 (4 years down to 3 months); entry 6 closes the
// last age block.
constexpr std::array<int, 7> periodFirstRow{0, 1, 105, 157, 183, 196, 209};

// The six numbers of one week in the order they are stored; six zeros for a week without a
// recorded draw.
using DrawNumbers = std::array<int, numbersPerDraw>;
using DrawList = std::vector<DrawNumbers>;

// A small, fully specified pseudo-random source (SplitMix64), so that the generated history is
// the same with every compiler and standard library.
class RandomSource
{
public:
    explicit RandomSource(std::uint64_t seed) : state(seed) {}

    std::uint64_t next()
    {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in 0 .. bound - 1, by rejection so that no value is favoured.
    int below(int bound)
    {
        const auto range = static_cast<std::uint64_t>(bound);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        std::uint64_t value = next();
        while (value >= limit)
            value = next();
        return static_cast<int>(value % range);
    }

private:
    std::uint64_t state;
};

} // namespace lotto
