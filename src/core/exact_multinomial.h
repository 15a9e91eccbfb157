#pragma once

#include <optional>
#include <span>
#include <string>

namespace lotto {

// Goodness-of-fit tests of counts over k classes against the chances that a fair process gives
// each class: the exact multinomial test for small samples, Pearson's chi-square for large
// ones, and the rule that picks one. Pure functions; they know nothing of draws or tickets.
//
// Every function here takes the chances as `probabilities` (each >= 0, together 1) and the
// observed counts as `observed` (each >= 0), one entry per class, both of the same length k
// >= 1; the sample size n is the sum of the counts. A class whose chance is 0 can hold no
// count in any outcome. Chances and counts that break these rules throw std::invalid_argument.

// Two outcomes count as equally likely when their probabilities differ by at most this part
// of the observed one's, so that ties that rounding splits apart are still ties.
inline constexpr double exactTestTieTolerance = 1e-7;

// The exact p-value of the multinomial test: the sum of the probabilities of every outcome of
// n over the k classes that is no more likely than the observed one, that is whose probability
// is at most (1 + exactTestTieTolerance) times the observed outcome's. The outcomes are
// enumerated, so the cost grows as n^(k-1); whole groups of outcomes less likely than e^-60
// times the observed one are passed over, which leaves the result short by less than 1e-17 of
// itself for up to 10^9 outcomes. An observed count in a class of chance 0 gives 0; n = 0 gives
// 1. A p-value below the smallest double underflows to 0.
double exactMultinomialPValue(std::span<const double> probabilities, std::span<const int> observed);

// Pearson's statistic: the sum over the classes of (observed - expected)^2 / expected, with
// expected = n * probability. Every expected count must be above 0.
double pearsonChiSquare(std::span<const double> probabilities, std::span<const int> observed);

// The probability that a chi-square variable with `degrees` (>= 1) degrees of freedom is at
// least x, the upper tail.
double chiSquareUpperTail(double x, int degrees);

// An expected count below this makes the chi-square approximation unsound for that sample.
inline constexpr double chiSquareMinimumExpected = 5;

enum class FitTest
{
    none,      // no sample: nothing to test
    exact,     // the exact multinomial test
    chiSquare, // Pearson's chi-square with k - 1 degrees of freedom
};

struct ChiSquareStatistic
{
    double value = 0;
    int degreesOfFreedom = 0;
    bool operator==(const ChiSquareStatistic&) const = default;
};

struct FitResult
{
    FitTest test = FitTest::none;
    std::optional<ChiSquareStatistic> chiSquare; // with the chi-square test only
    std::optional<double> pValue;                // with either test
    bool operator==(const FitResult&) const = default;
};

// The sound test for the sample: none when n is 0; the exact test when any class's expected
// count n * probability is below chiSquareMinimumExpected, or with a single class; chi-square
// otherwise, its upper tail with k - 1 degrees of freedom being the p-value.
FitResult goodnessOfFit(std::span<const double> probabilities, std::span<const int> observed);

// A p-value as a report shows it: below 0.0001 in scientific form with one decimal
// ("2.0e-05", "0.0e+00"), otherwise with four decimals ("0.0198", "1.0000"). The decimal point
// is always a point, whatever the locale.
std::string pValueText(double p);

} // namespace lotto
