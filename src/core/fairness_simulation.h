#pragma once

#include "data/draw.h"

#include <cstdint>
#include <span>
#include <vector>

namespace lotto {

// The 1 128 pairs of numbers, a < b, in the order (1,2), (1,3), .., (1,48), (2,3), .., (47,48).
inline constexpr int pairCount = highestNumber * (highestNumber - 1) / 2;
int pairIndex(int a, int b); // a != b, either order
// Pearson's statistic over cells that all expect `expected` (> 0).
double equalCellStatistic(std::span<const int> counts, double expected);

// Pearson's statistics of the 48 number counts and of the 1 128 pair counts of fair histories
// of `draws` draws, one entry per history. Each history draws from its own stream of random
// numbers, made from the seed and its index, so that the figures depend on the seed alone and
// not on how many threads share the work: `threads` of them, every core's with 0.
struct SimulatedStatistics
{
    std::vector<double> numbers;
    std::vector<double> pairs;
};
SimulatedStatistics simulateFairHistories(int draws, int histories, std::uint64_t seed,
                                          int threads = 0);

} // namespace lotto
