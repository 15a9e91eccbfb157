/*
 * Turns a range of archive weeks into a fairness report and, on request, adds a simulated p-value
 * to it. fairnessReport picks the weeks that hold a draw and counts them once into a Tally; the
 * number, pair and gap figures are then derived from that tally and the number of draws, which
 * must be set in the report first. Without a draw the tests stay empty. simulatePairs needs a
 * finished report, since it compares its histories with the pair statistic found there.
 */
#include "fairness_analysis.h"

#include "fairness_simulation.h"

#include <algorithm>
#include <cmath>

namespace lotto {

namespace {

constexpr LotteryShape sixOf48{highestNumber, numbersPerDraw};
constexpr double drawnChance = static_cast<double>(numbersPerDraw) / highestNumber; // 1/8
// A draw of six holds 6 * 5 / 2 = 15 pairs, so a given pair is in it with chance 15/1128, about
// 0.0133.
constexpr double pairDrawnChance = 15.0 / pairCount;
constexpr int mostSingleGapBins = 40;

// The archive indices in the range that hold a draw, in ascending order. Clamping to 0 and
// drawCount keeps each index within the history and lets it fit the cast to int.
std::vector<long long> drawWeeks(const DrawHistory& history, long long firstWeek, long long endWeek)
{
    std::vector<long long> weeks;
    const long long end = std::min<long long>(endWeek, history.drawCount());
    for (long long week = std::max(firstWeek, 0LL); week < end; ++week)
        if (!history.drawAt(static_cast<int>(week)).isEmpty())
            weeks.push_back(week);
    return weeks;
}

// Counts, pairs and the draw each number was last seen in (-1 for never), over the draws.
struct Tally
{
    std::array<int, highestNumber> counts{};
    std::vector<int> pairs = std::vector<int>(pairCount);
    std::array<std::vector<int>, highestNumber> appearances; // positions among the draws
};

// Position d counts only weeks with a draw, so gaps and absences measured from it skip empty
// weeks. Each number must be at least 1, as a - 1 is its index.
Tally tally(const DrawHistory& history, const std::vector<long long>& weeks)
{
    Tally result;
    for (std::size_t d = 0; d < weeks.size(); ++d) {
        const Draw& draw = history.drawAt(static_cast<int>(weeks[d]));
        for (std::size_t i = 0; i < draw.numbers.size(); ++i) {
            const int a = draw.numbers[i];
            ++result.counts[static_cast<std::size_t>(a - 1)];
            result.appearances[static_cast<std::size_t>(a - 1)].push_back(static_cast<int>(d));
            for (std::size_t j = i + 1; j < draw.numbers.size(); ++j)
                ++result.pairs[static_cast<std::size_t>(pairIndex(a, draw.numbers[j]))];
        }
    }
    return result;
}

void numberFigures(FairnessReport& report, const Tally& tally)
{
    const int n = report.draws;
    report.expectedCount = n * drawnChance;
    report.band = binomialBand(binomialChances(n, drawnChance), 0.95);
    for (int i = 0; i < highestNumber; ++i) {
        NumberFairness& figures = report.numbers[static_cast<std::size_t>(i)];
        const std::vector<int>& seen = tally.appearances[static_cast<std::size_t>(i)];
        figures.count = tally.counts[static_cast<std::size_t>(i)];
        // With 10 draws and the number last seen at position 7, the draws at 8 and 9 lack it: 10 -
        // 1 - 7 = 2.
        figures.absence = seen.empty() ? n : n - 1 - seen.back();
        figures.absenceChance = std::pow(1 - drawnChance, figures.absence);
        report.outsideBand += figures.count < report.band.low || figures.count > report.band.high;
        report.longestAbsence = std::max(report.longestAbsence, figures.absence);
    }
    report.longestAbsenceChance = someNumberMissingChance(report.longestAbsence, sixOf48);
    if (n == 0)
        return;
    const double scale = numberStatisticScale(sixOf48);
    const double statistic = equalCellStatistic(tally.counts, report.expectedCount);
    report.numberTest =
        FairnessTest{statistic, scaledChiSquareUpperTail(statistic, scale, highestNumber - 1)};
}

void pairFigures(FairnessReport& report, const Tally& tally)
{
    const int n = report.draws;
    report.expectedPairCount = n * pairDrawnChance;
    report.expectedPairsNeverTogether = pairCount * std::pow(1 - pairDrawnChance, n);
    report.largestPairCount = *std::max_element(tally.pairs.begin(), tally.pairs.end());
    for (int a = lowestNumber; a <= highestNumber; ++a)
        for (int b = a + 1; b <= highestNumber; ++b) {
            const int count = tally.pairs[static_cast<std::size_t>(pairIndex(a, b))];
            report.pairsNeverTogether += count == 0;
            // Without draws every pair ties at 0, and n > 0 keeps them all out of the list.
            if (count == report.largestPairCount && n > 0)
                report.largestPairs.push_back({a, b});
        }
    if (n == 0)
        return;
    const double statistic = equalCellStatistic(tally.pairs, report.expectedPairCount);
    report.pairTest =
        FairnessTest{statistic, pairStatisticUpperTail(statistic, pairStatisticLaw(sixOf48))};
}

// As many single bins, from 0 on, as keep each one's expected count and the tail's at 5 or more.
int gapTailStart(int gaps, const std::vector<double>& shares)
{
    int bins = 0;
    double tail = 1;
    // The tail must still expect 5 after giving up a bin. For 30 gaps with shares 0.5, 0.3 and
    // 0.2, bin 0 leaves 15 and bin 1 leaves 6, but bin 2 would leave 0, so the result is 2.
    while (bins < mostSingleGapBins && bins < static_cast<int>(shares.size()) &&
           gaps * shares[static_cast<std::size_t>(bins)] >= 5 &&
           gaps * (tail - shares[static_cast<std::size_t>(bins)]) >= 5)
        tail -= shares[static_cast<std::size_t>(bins++)];
    return bins;
}

// Pearson's statistic of the gaps over the bins, the tail pooled, against the shares.
void testGaps(GapFairness& result, const std::vector<int>& gaps, const std::vector<double>& shares)
{
    result.observed.assign(static_cast<std::size_t>(result.tailStart + 1), 0);
    for (int gap : gaps)
        ++result.observed[static_cast<std::size_t>(std::min(gap, result.tailStart))];
    result.expected.assign(static_cast<std::size_t>(result.tailStart + 1), 0);
    // The shares from tailStart on are pooled just as the gaps were. gapTailStart chose the bins
    // so that each expects 5 or more, which keeps the divisor below positive.
    for (std::size_t g = 0; g < shares.size(); ++g)
        result.expected[std::min(g, static_cast<std::size_t>(result.tailStart))] +=
            result.gaps * shares[g];
    double statistic = 0;
    for (std::size_t bin = 0; bin < result.expected.size(); ++bin) {
        const double difference = result.observed[bin] - result.expected[bin];
        statistic += difference * difference / result.expected[bin];
    }
    // The bins' total is fixed, so tailStart + 1 bins leave tailStart degrees of freedom.
    result.test = FairnessTest{statistic, scaledChiSquareUpperTail(statistic, 1, result.tailStart)};
}

GapFairness gapFigures(const Tally& tally, int draws)
{
    GapFairness result;
    std::vector<int> gaps;
    // Positions 3 and 7 give a gap of 3. The stretches before a number's first appearance and
    // after its last are not counted as gaps.
    for (const std::vector<int>& seen : tally.appearances)
        for (std::size_t i = 1; i < seen.size(); ++i)
            gaps.push_back(seen[i] - seen[i - 1] - 1);
    result.gaps = static_cast<int>(gaps.size());
    const std::vector<double> shares = gapShares(draws, drawnChance);
    // Filled in before the early return, so the expected mean is there even when no number came up
    // twice.
    for (std::size_t g = 0; g < shares.size(); ++g)
        result.expectedMean += static_cast<double>(g) * shares[g];
    if (gaps.empty())
        return result;
    long long total = 0;
    for (int gap : gaps)
        total += gap;
    result.meanGap = static_cast<double>(total) / result.gaps;
    result.tailStart = gapTailStart(result.gaps, shares);
    if (result.tailStart > 0)
        testGaps(result, gaps, shares);
    return result;
}

} // namespace

FairnessReport fairnessReport(const DrawHistory& history, long long firstWeek, long long endWeek)
{
    FairnessReport report;
    report.firstWeek = std::max(firstWeek, 0LL);
    report.endWeek = std::max(endWeek, report.firstWeek);
    const std::vector<long long> weeks = drawWeeks(history, report.firstWeek, report.endWeek);
    report.draws = static_cast<int>(weeks.size());
    if (!weeks.empty()) {
        report.firstDrawWeek = weeks.front();
        report.lastDrawWeek = weeks.back();
    }
    const Tally counted = tally(history, weeks);
    numberFigures(report, counted);
    pairFigures(report, counted);
    report.gaps = gapFigures(counted, report.draws);
    return report;
}

void simulatePairs(FairnessReport& report, int histories, std::uint64_t seed, int threads)
{
    // Without a draw there is no pairTest to compare with, and a count of 0 would make the share
    // below divide by zero; the report then stays unchanged.
    if (!report.pairTest || histories <= 0)
        return;
    const SimulatedStatistics simulated =
        simulateFairHistories(report.draws, histories, seed, threads);
    const double observed = report.pairTest->statistic;
    // A history counts as at least as far out when its statistic is, allowing for rounding.
    const auto atLeast =
        std::count_if(simulated.pairs.begin(), simulated.pairs.end(),
                      [observed](double s) { return s >= observed * (1 - 1e-12); });
    // If 300 of 10000 histories reach the observed statistic, p is 0.03 and its standard error is
    // sqrt(0.03 * 0.97 / 10000), about 0.0017.
    const double p = static_cast<double>(atLeast) / histories;
    report.simulation = PairSimulation{histories, seed, p, std::sqrt(p * (1 - p) / histories)};
}

} // namespace lotto
