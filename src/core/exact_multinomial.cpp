#include "exact_multinomial.h"

#include "text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace lotto {

namespace {

constexpr double minusInfinity = -std::numeric_limits<double>::infinity();

// Outcomes less likely than e^-60 times the observed one are too small to matter in a sum of
// at most 10^9 of them (see the header).
constexpr double negligibleLogRatio = 60;

// The sample size, after checking that the chances and the counts describe one sample.
int sampleSize(std::span<const double> probabilities, std::span<const int> observed)
{
    if (probabilities.empty() || probabilities.size() != observed.size())
        throw std::invalid_argument("a test needs one chance and one count for each class");
    double total = 0;
    for (double p : probabilities) {
        if (!(p >= 0 && p <= 1))
            throw std::invalid_argument("a chance must be from 0 to 1");
        total += p;
    }
    if (std::fabs(total - 1) > 1e-9)
        throw std::invalid_argument("the chances of the classes must add up to 1");
    long long n = 0;
    for (int count : observed) {
        if (count < 0)
            throw std::invalid_argument("a count cannot be negative");
        n += count;
    }
    if (n > std::numeric_limits<int>::max())
        throw std::invalid_argument("the sample is too large");
    return static_cast<int>(n);
}

// The outcomes of n over the classes, one class at a time. An outcome y has the log-probability
// log n! + sum over the classes of (y_c log p_c - log y_c!); the terms of each class are
// tabled once.
class OutcomeSum
{
public:
    OutcomeSum(std::span<const double> probabilities, std::span<const int> observed, int n)
        : classes_(static_cast<int>(probabilities.size())), width_(n + 1),
          terms_(static_cast<std::size_t>(classes_ * width_)),
          bounds_(static_cast<std::size_t>(classes_ * width_))
    {
        std::vector<double> logFactorial(static_cast<std::size_t>(width_));
        for (int j = 0; j <= n; ++j)
            logFactorial[static_cast<std::size_t>(j)] = std::lgamma(j + 1.0);

        // bounds_ holds, for the classes from c on and m counts left for them, the largest
        // their terms can add up to: as the multinomial probability of m over those classes,
        // with their chances scaled to add up to 1, is at most 1, the terms add up to at most
        // m log q - log m! where q is the classes' chance together.
        for (int c = 0; c < classes_; ++c) {
            const double p = probabilities[static_cast<std::size_t>(c)];
            const double rest =
                std::accumulate(probabilities.begin() + c, probabilities.end(), 0.0);
            const double logP = std::log(p);
            const double logRest = std::log(rest);
            for (int j = 0; j <= n; ++j) {
                const double lf = logFactorial[static_cast<std::size_t>(j)];
                // 0 log 0 is 0: a class of chance 0 holds nothing, with certainty.
                term(c, j) = j == 0 ? 0 : p > 0 ? j * logP - lf : minusInfinity;
                bound(c, j) = j == 0 ? 0 : rest > 0 ? j * logRest - lf : minusInfinity;
            }
        }

        base_ = logFactorial[static_cast<std::size_t>(n)];
        logObserved_ = base_;
        for (int c = 0; c < classes_; ++c)
            logObserved_ += term(c, observed[static_cast<std::size_t>(c)]);
        threshold_ = logObserved_ + std::log1p(exactTestTieTolerance);
        floor_ = logObserved_ - negligibleLogRatio;
        n_ = n;
    }

    double pValue()
    {
        if (logObserved_ == minusInfinity)
            return 0; // the observed outcome cannot happen; nothing is less likely
        sum_ = 0;
        visit(0, n_, base_);
        return std::min(1.0, std::exp(logObserved_ + std::log(sum_)));
    }

private:
    double& term(int c, int j) { return terms_[static_cast<std::size_t>(c * width_ + j)]; }
    double& bound(int c, int j) { return bounds_[static_cast<std::size_t>(c * width_ + j)]; }

    void add(double logProbability)
    {
        if (logProbability <= threshold_ && logProbability >= floor_)
            sum_ += std::exp(logProbability - logObserved_);
    }

    // Every outcome that puts `left` counts into the classes from c on, after the classes
    // before c have added up to `logPrefix`.
    void visit(int c, int left, double logPrefix)
    {
        if (logPrefix + bound(c, left) < floor_)
            return;
        if (c == classes_ - 1) {
            add(logPrefix + term(c, left));
            return;
        }
        if (c == classes_ - 2) {
            // The last class takes what is left, so the pair is a single loop.
            const double* here = &term(c, 0);
            const double* last = &term(c + 1, 0);
            for (int j = 0; j <= left; ++j)
                add(logPrefix + here[j] + last[left - j]);
            return;
        }
        for (int j = 0; j <= left; ++j)
            visit(c + 1, left - j, logPrefix + term(c, j));
    }

    int classes_;
    int width_;
    std::vector<double> terms_;  // [class][count]: count log p - log count!
    std::vector<double> bounds_; // [class][counts left]: the most the classes from there add
    double base_ = 0;            // log n!
    double logObserved_ = 0;
    double threshold_ = 0; // the tolerance for ties included
    double floor_ = 0;
    int n_ = 0;
    double sum_ = 0; // the included probabilities, each divided by the observed one's
};

} // namespace

double exactMultinomialPValue(std::span<const double> probabilities, std::span<const int> observed)
{
    const int n = sampleSize(probabilities, observed);
    // An empty sample, or a single class (whose chance is then 1), has one outcome only.
    if (n == 0 || probabilities.size() == 1)
        return 1;
    return OutcomeSum(probabilities, observed, n).pValue();
}

double pearsonChiSquare(std::span<const double> probabilities, std::span<const int> observed)
{
    const int n = sampleSize(probabilities, observed);
    double statistic = 0;
    for (std::size_t c = 0; c < probabilities.size(); ++c) {
        const double expected = n * probabilities[c];
        const double difference = observed[c] - expected;
        statistic += difference * difference / expected;
    }
    return statistic;
}

// The upper tail of chi-square is the regularised upper incomplete gamma function Q(d/2, x/2).
// For whole d it has a closed form: with h = x/2, even d gives e^-h times the first d/2 terms of
// the exponential series of h; odd d gives erfc(sqrt h) plus e^-h times the terms
// h^(i-1/2) / Gamma(i+1/2) for i = 1..(d-1)/2.
double chiSquareUpperTail(double x, int degrees)
{
    if (x <= 0)
        return 1;
    const double h = x / 2;
    double sum = 0;
    if (degrees % 2 == 0) {
        double term = 1;
        for (int i = 0; i < degrees / 2; ++i) {
            sum += term;
            term *= h / (i + 1);
        }
        return std::exp(-h) * sum;
    }
    // Gamma(3/2) = sqrt(pi) / 2; each later term grows by h / (i + 1/2).
    double term = std::sqrt(h) / (std::sqrt(std::numbers::pi) / 2);
    for (int i = 1; i <= (degrees - 1) / 2; ++i) {
        sum += term;
        term *= h / (i + 0.5);
    }
    return std::erfc(std::sqrt(h)) + std::exp(-h) * sum;
}

FitResult goodnessOfFit(std::span<const double> probabilities, std::span<const int> observed)
{
    const int n = sampleSize(probabilities, observed);
    FitResult result;
    if (n == 0)
        return result;
    const bool small = std::any_of(probabilities.begin(), probabilities.end(),
                                   [n](double p) { return n * p < chiSquareMinimumExpected; });
    // A single class has no degrees of freedom; its one outcome is certain.
    if (small || probabilities.size() == 1) {
        result.test = FitTest::exact;
        result.pValue = exactMultinomialPValue(probabilities, observed);
        return result;
    }
    result.test = FitTest::chiSquare;
    const ChiSquareStatistic statistic{pearsonChiSquare(probabilities, observed),
                                       static_cast<int>(probabilities.size()) - 1};
    result.chiSquare = statistic;
    result.pValue = chiSquareUpperTail(statistic.value, statistic.degreesOfFreedom);
    return result;
}

std::string pValueText(double p)
{
    if (!(p < 0.0001))
        return fixedText(p, 1, 4);
    // to_chars rather than printf: the decimal point must not follow the user's locale.
    char digits[32];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, p, std::chars_format::scientific, 1);
    return std::string(digits, written.ptr);
}

} // namespace lotto
