#include "core/exact_multinomial.h"
#include "core/fairness_laws.h"
#include "core/fairness_simulation.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace lotto {
namespace {

// A fraction in lowest terms, exact as long as the enumerations below stay small.
struct Rational
{
    long long up = 0, down = 1;
    Rational(long long n = 0, long long d = 1) : up(n), down(d) { reduce(); }
    void reduce()
    {
        const long long g = std::gcd(up, down);
        up /= g, down /= g;
        if (down < 0)
            up = -up, down = -down;
    }
    Rational operator+(Rational o) const { return {up * o.down + o.up * down, down * o.down}; }
    Rational operator-(Rational o) const { return {up * o.down - o.up * down, down * o.down}; }
    Rational operator*(Rational o) const { return {up * o.up, down * o.down}; }
    Rational operator/(Rational o) const { return {up * o.down, down * o.up}; }
    bool operator==(const Rational&) const = default;
    double value() const { return static_cast<double>(up) / static_cast<double>(down); }
};

// Every draw of a lottery: each set of `picks` different numbers 0..numbers-1.
std::vector<std::vector<int>> everyDraw(LotteryShape shape)
{
    std::vector<std::vector<int>> draws;
    for (unsigned mask = 0; mask < (1u << shape.numbers); ++mask) {
        if (std::popcount(mask) != shape.picks)
            continue;
        std::vector<int> draw;
        for (int i = 0; i < shape.numbers; ++i)
            if (mask & (1u << i))
                draw.push_back(i);
        draws.push_back(draw);
    }
    return draws;
}

const LotteryShape smallShapes[] = {{4, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 4}, {9, 2}};

// The mean of the numbers' statistic over every history of one to three draws, added up
// exactly: it is (n-1) times the scale for every history length, as the scaled law says.
TEST(FairnessLaws, TheNumbersStatisticHasTheScaledLawsMeanOverEveryHistory)
{
    for (const LotteryShape shape : smallShapes) {
        const auto draws = everyDraw(shape);
        for (int length = 1; length <= 3; ++length) {
            SCOPED_TRACE(testing::Message()
                         << shape.picks << " of " << shape.numbers << ", " << length << " draws");
            Rational sum;
            long long histories = 0;
            std::vector<std::size_t> at(static_cast<std::size_t>(length), 0);
            const Rational expected(length * shape.picks, shape.numbers);
            for (;;) {
                std::vector<long long> counts(static_cast<std::size_t>(shape.numbers), 0);
                for (std::size_t d : at)
                    for (int number : draws[d])
                        ++counts[static_cast<std::size_t>(number)];
                for (long long count : counts)
                    sum = sum +
                          (Rational(count) - expected) * (Rational(count) - expected) / expected;
                ++histories;
                std::size_t i = 0;
                while (i < at.size() && ++at[i] == draws.size())
                    at[i++] = 0;
                if (i == at.size())
                    break;
            }
            const Rational mean = sum / Rational(histories);
            EXPECT_EQ(mean, Rational(shape.numbers - shape.picks));
            EXPECT_DOUBLE_EQ(numberStatisticScale(shape) * (shape.numbers - 1), mean.value());
        }
    }
}

// The covariance of one draw's pair indicators, worked out exactly over every draw, acts on
// the two spaces of pair vectors as the law's weights times the expected count say.
TEST(FairnessLaws, ThePairLawsWeightsAreTheCovariancesEigenvalues)
{
    for (const LotteryShape shape : smallShapes) {
        SCOPED_TRACE(testing::Message() << shape.picks << " of " << shape.numbers);
        const int n = shape.numbers;
        std::vector<std::array<int, 2>> pairs;
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b)
                pairs.push_back({a, b});
        const auto draws = everyDraw(shape);
        const std::size_t p = pairs.size();
        std::vector<Rational> joint(p * p);
        const Rational each(1, static_cast<long long>(draws.size()));
        for (const auto& draw : draws) {
            const auto holds = [&](std::size_t q) {
                return std::count(draw.begin(), draw.end(), pairs[q][0]) &&
                       std::count(draw.begin(), draw.end(), pairs[q][1]);
            };
            for (std::size_t q = 0; q < p; ++q)
                for (std::size_t r = 0; r < p; ++r)
                    if (holds(q) && holds(r))
                        joint[q * p + r] = joint[q * p + r] + each;
        }
        const Rational mean(shape.picks * (shape.picks - 1), n * (n - 1));
        const auto covarianceTimes = [&](const std::vector<Rational>& v) {
            std::vector<Rational> out(p);
            for (std::size_t q = 0; q < p; ++q)
                for (std::size_t r = 0; r < p; ++r)
                    out[q] = out[q] + (joint[q * p + r] - mean * mean) * v[r];
            return out;
        };
        const auto pairOf = [&](int a, int b) {
            return static_cast<std::size_t>(
                std::find(pairs.begin(), pairs.end(), std::array<int, 2>{a, b}) - pairs.begin());
        };
        // From the single numbers: the pairs of number 0 less their share.
        std::vector<Rational> fromNumbers(p);
        for (std::size_t q = 0; q < p; ++q)
            fromNumbers[q] = Rational(pairs[q][0] == 0 ? 1 : 0) - Rational(2, n);
        // Beyond them: a cycle 01 - 02 + 23 - 13, whose pairs at every number sum to 0.
        std::vector<Rational> beyond(p);
        beyond[pairOf(0, 1)] = 1, beyond[pairOf(0, 2)] = -1;
        beyond[pairOf(2, 3)] = 1, beyond[pairOf(1, 3)] = -1;
        const PairStatisticLaw law = pairStatisticLaw(shape);
        for (const auto& [v, weight] :
             {std::pair{fromNumbers, law.weightOne}, {beyond, law.weightTwo}}) {
            const std::vector<Rational> image = covarianceTimes(v);
            for (std::size_t q = 0; q < p; ++q)
                EXPECT_NEAR(image[q].value(), weight * mean.value() * v[q].value(), 1e-12) << q;
        }
        EXPECT_EQ(law.degreesOne, n - 1);
        EXPECT_EQ(law.degreesOne + law.degreesTwo + 1, static_cast<int>(p));
    }
    const PairStatisticLaw law = pairStatisticLaw({});
    EXPECT_DOUBLE_EQ(law.weightOne, 105.0 / 23);
    EXPECT_DOUBLE_EQ(law.weightTwo, 287.0 / 345);
    EXPECT_EQ(law.degreesTwo, 1080);
}

// The chance that some number is left out of m draws, against every history of m draws.
TEST(FairnessLaws, SomeNumberMissingAgreesWithEveryHistory)
{
    for (const LotteryShape shape : {LotteryShape{5, 2}, LotteryShape{6, 3}, LotteryShape{7, 4}}) {
        const auto draws = everyDraw(shape);
        for (int m = 0; m <= 4; ++m) {
            SCOPED_TRACE(testing::Message() << shape.picks << " of " << shape.numbers << ", " << m);
            long long missing = 0, histories = 0;
            std::vector<std::size_t> at(static_cast<std::size_t>(m), 0);
            for (;;) {
                unsigned seen = 0;
                for (std::size_t d : at)
                    for (int number : draws[d])
                        seen |= 1u << number;
                missing += seen != (1u << shape.numbers) - 1;
                ++histories;
                std::size_t i = 0;
                while (i < at.size() && ++at[i] == draws.size())
                    at[i++] = 0;
                if (i == at.size())
                    break;
            }
            EXPECT_NEAR(someNumberMissingChance(m, shape),
                        static_cast<double>(missing) / static_cast<double>(histories), 1e-14);
        }
    }
    // Far out, where inclusion and exclusion would cancel all its digits: 48 (7/8)^m leads.
    const double far = someNumberMissingChance(400, {});
    EXPECT_NEAR(far / (48 * std::pow(7.0 / 8, 400)), 1, 1e-6);
}

// The shares of the gap lengths against every sequence of a number's appearances in a few
// draws: the expected number of gaps of each length, as a share of all the gaps expected.
TEST(FairnessLaws, GapSharesAgreeWithEverySequenceOfAppearances)
{
    for (const double chance : {0.125, 0.5, 0.3}) {
        for (int draws = 2; draws <= 9; ++draws) {
            SCOPED_TRACE(testing::Message() << chance << ", " << draws << " draws");
            std::vector<double> expected(static_cast<std::size_t>(draws - 1));
            for (unsigned drawn = 0; drawn < (1u << draws); ++drawn) {
                const int times = std::popcount(drawn);
                const double p = std::pow(chance, times) * std::pow(1 - chance, draws - times);
                for (int last = -1, d = 0; d < draws; ++d)
                    if (drawn & (1u << d)) {
                        if (last >= 0)
                            expected[static_cast<std::size_t>(d - last - 1)] += p;
                        last = d;
                    }
            }
            const double total = std::accumulate(expected.begin(), expected.end(), 0.0);
            const std::vector<double> shares = gapShares(draws, chance);
            ASSERT_EQ(shares.size(), expected.size());
            for (std::size_t g = 0; g < shares.size(); ++g)
                EXPECT_NEAR(shares[g], expected[g] / total, 1e-14) << g;
        }
    }
    EXPECT_TRUE(gapShares(1, 0.125).empty());
}

TEST(FairnessLaws, UpperGammaAgreesWithTheClosedFormOfChiSquare)
{
    const struct
    {
        double x;
        int degrees;
    } cases[] = {{0.5, 1},     {3.84, 1},    {42, 47},     {64.0, 47}, {150, 47},
                 {1000, 1080}, {1200, 1080}, {1400, 1080}, {30, 3},    {0.01, 47}};
    for (const auto& c : cases)
        EXPECT_NEAR(scaledChiSquareUpperTail(c.x, 1, c.degrees) /
                        chiSquareUpperTail(c.x, c.degrees),
                    1, 1e-9)
            << c.x << " " << c.degrees;
    EXPECT_EQ(upperGamma(3, 0), 1);
    // Far beyond where e^-x/2 times the series overflows: still a number, and tiny.
    const double tail = scaledChiSquareUpperTail(1e6, 1, 1080);
    EXPECT_GE(tail, 0);
    EXPECT_LT(tail, 1e-300);
}

// With equal weights the two chi-squares are one with the degrees together: a check of the
// integration over the first.
TEST(FairnessLaws, ThePairLawWithEqualWeightsIsOneChiSquare)
{
    for (const double x : {800.0, 1000.0, 1113.0, 1250.0, 1400.0, 2000.0}) {
        const PairStatisticLaw law{0.9, 47, 0.9, 1080};
        EXPECT_NEAR(pairStatisticUpperTail(x, law) / scaledChiSquareUpperTail(x, 0.9, 1127), 1,
                    1e-6)
            << x;
    }
    EXPECT_EQ(pairStatisticUpperTail(0, pairStatisticLaw({})), 1);
}

TEST(FairnessLaws, BinomialBandCutsOffAtMostTheRestAtEachEnd)
{
    const struct
    {
        int trials;
        CountBand band;
    } cases[] = {
        // Binomial(3, 1/8): 343, 147, 21 and 1 in 512; only the top count is cut off.
        {3, {0, 2, 1.0 / 512}},
        {0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const CountBand band = binomialBand(binomialChances(c.trials, 0.125), 0.95);
        EXPECT_EQ(band.low, c.band.low) << c.trials;
        EXPECT_EQ(band.high, c.band.high) << c.trials;
        EXPECT_NEAR(band.outside, c.band.outside, 1e-15) << c.trials;
    }
    const std::vector<double> chances = binomialChances(354, 0.125);
    const CountBand band = binomialBand(chances, 0.95);
    const double below = std::accumulate(chances.begin(), chances.begin() + band.low, 0.0);
    const double above = std::accumulate(chances.begin() + band.high + 1, chances.end(), 0.0);
    EXPECT_LE(below, 0.025);
    EXPECT_GT(below + chances[static_cast<std::size_t>(band.low)], 0.025);
    EXPECT_LE(above, 0.025);
    EXPECT_GT(above + chances[static_cast<std::size_t>(band.high)], 0.025);
}

// The x at which the chance `tail` leaves off, by halving.
template <typename Tail> double quantile(Tail tail, double p, double low, double high)
{
    for (int i = 0; i < 100; ++i) {
        const double middle = (low + high) / 2;
        (tail(middle) > p ? low : high) = middle;
    }
    return low;
}

double shareAtLeast(const std::vector<double>& values, double x)
{
    return static_cast<double>(
               std::count_if(values.begin(), values.end(), [x](double v) { return v >= x; })) /
           static_cast<double>(values.size());
}

// Fair histories of 2 000 draws: their statistics follow the laws, and the numbers' are far
// from the textbook chi-square(47), which a fair draw exceeds at its 5 % point about 1 % of
// the time.
TEST(FairnessLaws, FairHistoriesFollowTheLaws)
{
    const int histories = 4000;
    const SimulatedStatistics simulated = simulateFairHistories(2000, histories, 20261230);
    const double scale = numberStatisticScale({});
    const PairStatisticLaw law = pairStatisticLaw({});
    const auto mean = [](const std::vector<double>& v) {
        return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    };
    // The means: 42, and 1128 (1 - 15/1128) = 1113; the standard deviations of the laws are
    // 8.66 and 58.8.
    EXPECT_NEAR(mean(simulated.numbers), 42, 4 * 8.66 / std::sqrt(histories));
    EXPECT_NEAR(mean(simulated.pairs), 1113, 4 * 58.8 / std::sqrt(histories));
    for (const double p : {0.5, 0.1, 0.05, 0.01}) {
        SCOPED_TRACE(p);
        const double error = 4 * std::sqrt(p * (1 - p) / histories);
        const double numbersAt =
            quantile([&](double x) { return scaledChiSquareUpperTail(x, scale, 47); }, p, 0, 500);
        EXPECT_NEAR(shareAtLeast(simulated.numbers, numbersAt), p, error);
        const double pairsAt =
            quantile([&](double x) { return pairStatisticUpperTail(x, law); }, p, 500, 2500);
        EXPECT_NEAR(shareAtLeast(simulated.pairs, pairsAt), p, error);
    }
    const double textbook =
        quantile([](double x) { return chiSquareUpperTail(x, 47); }, 0.05, 0, 500);
    EXPECT_LT(shareAtLeast(simulated.numbers, textbook), 0.025);
}

TEST(FairnessLaws, SimulationsDependOnTheSeedAloneNotOnTheThreads)
{
    const SimulatedStatistics one = simulateFairHistories(50, 64, 7, 1);
    const SimulatedStatistics four = simulateFairHistories(50, 64, 7, 4);
    EXPECT_EQ(one.numbers, four.numbers);
    EXPECT_EQ(one.pairs, four.pairs);
    EXPECT_NE(simulateFairHistories(50, 64, 8, 4).pairs, one.pairs);
}

TEST(FairnessLaws, PairIndicesRunThroughEveryPairOnce)
{
    std::vector<int> seen;
    for (int a = 1; a <= 48; ++a)
        for (int b = a + 1; b <= 48; ++b) {
            seen.push_back(pairIndex(a, b));
            EXPECT_EQ(pairIndex(b, a), pairIndex(a, b));
        }
    std::vector<int> all(pairCount);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(seen, all);
}

} // namespace
} // namespace lotto
