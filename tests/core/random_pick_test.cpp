#include "core/random_pick.h"
#include "data/draw.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace lotto {
namespace {

constexpr int sampleSets = 20000;

// Sets made one after the other into the same array, as the program makes them into its one
// randomPicks: what the previous set left there must not matter.
const std::vector<RandomPicks>& sample()
{
    static const std::vector<RandomPicks> sets = [] {
        std::vector<RandomPicks> made;
        RandomPicks picks{};
        for (int i = 0; i < sampleSets; ++i) {
            pickRandomNumbers(picks);
            made.push_back(picks);
        }
        return made;
    }();
    return sets;
}

TEST(PickRandomNumbersTest, EverySetHoldsSixDifferentNumbersFrom1To48)
{
    for (const RandomPicks& picks : sample()) {
        const std::set<int> numbers(picks.begin(), picks.end());
        ASSERT_EQ(numbers.size(), 6u) << testing::PrintToString(picks);
        ASSERT_GE(*numbers.begin(), 1) << testing::PrintToString(picks);
        ASSERT_LE(*numbers.rbegin(), 48) << testing::PrintToString(picks);
    }
}

// The bounds below lie about ten standard deviations above the mean of each statistic, so a
// sound generator never trips them, while the faults they are aimed at overshoot them by far.

TEST(PickRandomNumbersTest, EveryPositionOfTheSetIsUniformOverTheNumbers)
{
    int counts[6][highestNumber + 1] = {};
    for (const RandomPicks& picks : sample())
        for (int i = 0; i < 6; ++i)
            ++counts[i][picks[i]];
    const double expected = sampleSets / 48.0;
    double chiSquare = 0;
    for (const auto& position : counts)
        for (int n = 1; n <= 48; ++n)
            chiSquare += (position[n] - expected) * (position[n] - expected) / expected;
    // 6 x 47 degrees of freedom: mean 282, standard deviation about 24.
    EXPECT_LT(chiSquare, 520.0);
}

TEST(PickRandomNumbersTest, PairsAreUniformSoAClashIsDrawnAgainNotNudged)
{
    // Moving a candidate that clashes to the next free number, instead of drawing again, keeps
    // each number's count fair but makes neighbours turn up together about twice as often as
    // other pairs: it gives some 3400 here.
    constexpr int slots = highestNumber + 1;
    std::vector<int> counts(slots * slots);
    for (const RandomPicks& picks : sample())
        for (int i = 0; i < 6; ++i)
            for (int k = i + 1; k < 6; ++k)
                ++counts[std::min(picks[i], picks[k]) * slots + std::max(picks[i], picks[k])];
    const double expected = sampleSets * 15.0 / (48 * 47 / 2);
    double chiSquare = 0;
    for (int a = 1; a <= 48; ++a)
        for (int b = a + 1; b <= 48; ++b)
            chiSquare +=
                (counts[a * slots + b] - expected) * (counts[a * slots + b] - expected) / expected;
    // 1127 degrees of freedom: mean 1127, standard deviation about 48.
    EXPECT_LT(chiSquare, 1600.0);
}

TEST(PickRandomNumbersTest, ASetDoesNotHangOnThePreviousOne)
{
    // Two independent sets share 6 x 6 / 48 = 0.75 numbers on average (standard deviation of
    // the mean here about 0.005). Looking for clashes through the whole array instead of the
    // numbers drawn so far keeps most of the previous set out of the next one: about 0.35.
    const auto& sets = sample();
    long shared = 0;
    for (std::size_t s = 1; s < sets.size(); ++s)
        for (int a : sets[s])
            shared += std::count(sets[s - 1].begin(), sets[s - 1].end(), a);
    const double mean = static_cast<double>(shared) / static_cast<double>(sets.size() - 1);
    EXPECT_NEAR(mean, 0.75, 0.05);
}

TEST(PickRandomNumbersTest, SetsMadeBackToBackDiffer)
{
    // Presses within the same second must not repeat a set, as they would with a generator
    // seeded from whole seconds. Two sound sets agree in drawing order once in 8.8e9, so a
    // thousand pairs fail by chance about once in ten million runs.
    int repeats = 0;
    for (int i = 0; i < 1000; ++i) {
        RandomPicks first{};
        RandomPicks second{};
        pickRandomNumbers(first);
        pickRandomNumbers(second);
        if (first == second)
            ++repeats;
    }
    EXPECT_EQ(repeats, 0);
}

} // namespace
} // namespace lotto
