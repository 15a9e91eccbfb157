#pragma once

#include <span>
#include <vector>

namespace lotto {

// The laws that the figures of a fair draw follow, for the fairness report. Pure functions of
// the shape of the lottery, so that the tests can check them on lotteries small enough to
// enumerate; the program uses 6 of 48.
struct LotteryShape
{
    int numbers = 48; // n >= 4
    int picks = 6;    // k, 1 <= k < n
};

// The regularised upper incomplete gamma function Q(s, x) for s > 0, x >= 0: the upper tail of
// the gamma law of shape s. Accurate in relative terms far out in the tail, where it
// underflows to 0 only below the smallest double.
double upperGamma(double s, double x);

// The chance that `scale` times a chi-square variable with `degrees` degrees of freedom is at
// least x.
double scaledChiSquareUpperTail(double x, double scale, int degrees);

// Pearson's statistic over the n counts of N draws of k different numbers, sum (O - E)^2 / E
// with E = N k / n. The counts are Binomial(N, k/n), with correlation -1/(n-1), and their
// covariance N k (n-k) / (n (n-1)) (I - J/n) has one eigenvalue on the n-1 dimensions that sum
// to 0. So for large N the statistic is (n-k)/(n-1) times chi-square(n-1): 42/47 times
// chi-square(47) for 6 of 48, not the textbook chi-square(47).
double numberStatisticScale(LotteryShape shape);

// Pearson's statistic over the C(n,2) pair counts. A draw covers C(k,2) pairs; the covariance of
// its pair indicators commutes with every relabelling of the numbers, so it acts as one
// multiple on each of the two spaces of pair vectors that sum to 0: the n-1 dimensions that
// come from the counts of single numbers, and the n(n-3)/2 that do not. Divided by the expected
// count, those multiples weigh two independent chi-squares: for 6 of 48,
// 105/23 chi-square(47) + 287/345 chi-square(1080).
struct PairStatisticLaw
{
    double weightOne = 0;
    int degreesOne = 0;
    double weightTwo = 0;
    int degreesTwo = 0;
};
PairStatisticLaw pairStatisticLaw(LotteryShape shape);

// The chance that the law's statistic is at least x, by numerical integration over the first
// chi-square (relative error below 1e-6 where the chance is above 1e-300).
double pairStatisticUpperTail(double x, const PairStatisticLaw& law);

// The chance that `draws` fair draws leave at least one number out: that the longest current
// absence of the n numbers is at least `draws`. Computed exactly over the number of different
// numbers seen, as a sum of positive terms, so that small chances keep their digits.
double someNumberMissingChance(int draws, LotteryShape shape);

// The share of each gap length g = 0..draws-2 among the gaps between two appearances of a
// number that `draws` fair draws show, when the number comes up in a draw with `chance`. A
// gap of g draws fits into draws - g - 1 places, so the shares are (draws - g - 1) (1 -
// chance)^g, scaled to add up to 1: the geometric law, shortened where gaps reach across the
// history. Empty for fewer than two draws.
std::vector<double> gapShares(int draws, double chance);

// The chances of Binomial(trials, chance): one for each count 0..trials.
std::vector<double> binomialChances(int trials, double chance);

// The narrowest band [low, high] of counts, equally cut off at both ends, that holds at least
// `coverage` of a binomial law: the largest low with P(count < low) <= (1 - coverage)/2 and the
// smallest high with P(count > high) <= (1 - coverage)/2.
struct CountBand
{
    int low = 0;
    int high = 0;
    double outside = 0; // the chance of a count outside the band
};
CountBand binomialBand(std::span<const double> chances, double coverage);

} // namespace lotto
