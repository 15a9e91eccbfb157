#include "fairness_laws.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lotto {

namespace {

// Q(s, x) for x >= s + 1 by Lentz's continued fraction.
double upperGammaFraction(double s, double x)
{
    constexpr double tiny = 1e-300;
    double b = x + 1 - s;
    double c = 1 / tiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < 100000; ++i) {
        const double an = -i * (i - s);
        b += 2;
        d = an * d + b;
        d = std::fabs(d) < tiny ? tiny : d;
        c = b + an / c;
        c = std::fabs(c) < tiny ? tiny : c;
        d = 1 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1) < 1e-16)
            break;
    }
    return std::exp(-x + s * std::log(x) - std::lgamma(s)) * h;
}

// P(s, x) = 1 - Q(s, x) for x < s + 1 by its series.
double lowerGammaSeries(double s, double x)
{
    double term = 1 / s;
    double sum = term;
    for (int i = 1; i < 100000; ++i) {
        term *= x / (s + i);
        sum += term;
        if (term < sum * 1e-17)
            break;
    }
    return sum * std::exp(-x + s * std::log(x) - std::lgamma(s));
}

double chiSquareDensity(double x, int degrees)
{
    if (x <= 0)
        return 0;
    const double half = degrees / 2.0;
    return std::exp((half - 1) * std::log(x) - x / 2 - std::lgamma(half) - half * std::log(2.0));
}

double choose(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    return std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0));
}

} // namespace

double upperGamma(double s, double x)
{
    if (x <= 0)
        return 1;
    if (x < s + 1)
        return std::max(0.0, 1 - lowerGammaSeries(s, x));
    return upperGammaFraction(s, x);
}

double scaledChiSquareUpperTail(double x, double scale, int degrees)
{
    return upperGamma(degrees / 2.0, x / scale / 2);
}

double numberStatisticScale(LotteryShape shape)
{
    return static_cast<double>(shape.numbers - shape.picks) / (shape.numbers - 1);
}

PairStatisticLaw pairStatisticLaw(LotteryShape shape)
{
    const double n = shape.numbers, k = shape.picks;
    // The chance that a draw holds two, three or four given numbers.
    const double two = k * (k - 1) / (n * (n - 1));
    const double three = two * (k - 2) / (n - 2);
    const double four = three * (k - 3) / (n - 3);
    // The covariance of a draw's pair indicators is two I + three A1 + four A2 - two^2 J, where
    // A1 joins pairs that share a number and A2 disjoint pairs. On the two spaces A1 acts as
    // n - 4 and -2, A2 as 3 - n and 1, and J as 0.
    const double one = two + (n - 4) * three - (n - 3) * four;
    const double other = two - 2 * three + four;
    return {one / two, shape.numbers - 1, other / two, shape.numbers * (shape.numbers - 3) / 2};
}

double pairStatisticUpperTail(double x, const PairStatisticLaw& law)
{
    // P(a A + b B >= x) = P(A >= x/a) + the integral over A < x/a of the density of A times
    // P(B >= (x - a A)/b), by Simpson's rule where the density of A is not negligible.
    const double reach = x / law.weightOne;
    const double far = law.degreesOne + 60 * std::sqrt(2.0 * law.degreesOne) + 60;
    const double end = std::min(reach, far);
    double p = scaledChiSquareUpperTail(x, law.weightOne, law.degreesOne);
    if (end <= 0)
        return std::min(1.0, p);
    constexpr int intervals = 2000;
    const double step = end / intervals;
    double sum = 0;
    for (int i = 0; i <= intervals; ++i) {
        const double a = i * step;
        const double weight = i == 0 || i == intervals ? 1 : i % 2 == 1 ? 4 : 2;
        const double rest = (x - law.weightOne * a) / law.weightTwo;
        sum += weight * chiSquareDensity(a, law.degreesOne) *
               scaledChiSquareUpperTail(rest, 1, law.degreesTwo);
    }
    p += sum * step / 3;
    return std::clamp(p, 0.0, 1.0);
}

double someNumberMissingChance(int draws, LotteryShape shape)
{
    const int n = shape.numbers, k = shape.picks;
    const auto at = [k](int s, int j) { return static_cast<std::size_t>(s * (k + 1) + j); };
    // A draw adds j new numbers to s seen ones with chance C(n-s, j) C(s, k-j) / C(n, k).
    std::vector<double> adds(static_cast<std::size_t>((n + 1) * (k + 1)));
    for (int s = 0; s <= n; ++s)
        for (int j = 0; j <= k; ++j)
            adds[at(s, j)] = choose(n - s, j) * choose(s, k - j) / choose(n, k);
    // seen[s]: the chance that the draws so far hold s different numbers.
    std::vector<double> seen(static_cast<std::size_t>(n + 1)), next(seen.size());
    seen[0] = 1;
    for (int draw = 0; draw < draws; ++draw) {
        std::fill(next.begin(), next.end(), 0.0);
        for (int s = 0; s <= n; ++s)
            for (int j = 0; j <= k && s + j <= n; ++j)
                next[static_cast<std::size_t>(s + j)] +=
                    seen[static_cast<std::size_t>(s)] * adds[at(s, j)];
        std::swap(seen, next);
    }
    double missing = 0;
    for (int s = 0; s < n; ++s)
        missing += seen[static_cast<std::size_t>(s)];
    return std::min(1.0, missing);
}

std::vector<double> gapShares(int draws, double chance)
{
    std::vector<double> shares;
    double total = 0, miss = 1;
    for (int g = 0; g + 2 <= draws; ++g, miss *= 1 - chance) {
        shares.push_back((draws - g - 1) * miss);
        total += shares.back();
    }
    for (double& share : shares)
        share /= total;
    return shares;
}

std::vector<double> binomialChances(int trials, double chance)
{
    std::vector<double> chances(static_cast<std::size_t>(trials + 1));
    const double logYes = std::log(chance), logNo = std::log1p(-chance);
    for (int c = 0; c <= trials; ++c)
        chances[static_cast<std::size_t>(c)] =
            std::exp(std::lgamma(trials + 1.0) - std::lgamma(c + 1.0) -
                     std::lgamma(trials - c + 1.0) + c * logYes + (trials - c) * logNo);
    return chances;
}

CountBand binomialBand(std::span<const double> chances, double coverage)
{
    const double cut = (1 - coverage) / 2;
    CountBand band;
    band.high = static_cast<int>(chances.size()) - 1;
    double below = 0, above = 0;
    while (band.low < band.high && below + chances[static_cast<std::size_t>(band.low)] <= cut)
        below += chances[static_cast<std::size_t>(band.low++)];
    while (band.high > band.low && above + chances[static_cast<std::size_t>(band.high)] <= cut)
        above += chances[static_cast<std::size_t>(band.high--)];
    band.outside = below + above;
    return band;
}

} // namespace lotto
