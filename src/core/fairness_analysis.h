#pragma once

#include "data/draw.h"
#include "data/draw_history.h"
#include "fairness_laws.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lotto {

// Whether a history gives any evidence that the draw is not fair: the counts of the 48
// numbers, of the 1 128 pairs, and the gaps and current absences of the numbers, each tested
// against the law a fair draw of six different numbers gives it. The draws are those from
// archive index `firstWeek` up to, not including, `endWeek`; weeks without a draw do not count.
//
// It says nothing about the next draw: a fair draw has no memory, so no number is ever "due".

// The figures of one number.
struct NumberFairness
{
    int count = 0;
    int absence = 0;          // draws since its latest, all of them when it never came up
    double absenceChance = 1; // the chance of an absence at least as long, (7/8)^absence
};

// A goodness-of-fit test: Pearson's statistic and its p-value under the law named with it.
struct FairnessTest
{
    double statistic = 0;
    double pValue = 1;
};

// The gaps between two appearances of a number, in draws without it: geometric with p = 1/8,
// mean 7, but for the gaps too long to fit into the history (gapShares), which leave
// `expectedMean` a little below 7. Counted in single bins 0, 1, .., tailStart - 1 and one bin
// for tailStart and more, as many single bins as keep every bin's expected count at 5 or more
// (at most 40). Gaps of different numbers hang together a little, so the chi-square law of the
// test is an approximation.
struct GapFairness
{
    int gaps = 0;
    double meanGap = 0;
    double expectedMean = 0;   // of a fair draw over as many draws
    int tailStart = 0;         // 0: too few gaps for a test
    std::vector<int> observed; // tailStart + 1 bins
    std::vector<double> expected;
    std::optional<FairnessTest> test; // chi-square with tailStart degrees of freedom
};

// A simulated p-value of the pairs' statistic over fair histories of the same length.
struct PairSimulation
{
    int histories = 0;
    std::uint64_t seed = 0;
    double pValue = 0;
    double standardError = 0;
};

struct FairnessReport
{
    long long firstWeek = 0;
    long long endWeek = 0;
    int draws = 0;
    long long firstDrawWeek = -1, lastDrawWeek = -1; // the first and latest draw counted
    std::array<NumberFairness, highestNumber> numbers{};
    double expectedCount = 0; // 6N/48
    CountBand band;           // the counts a fair draw keeps 95 % of the numbers' counts in
    int outsideBand = 0;
    std::optional<FairnessTest> numberTest; // 42/47 chi-square(47); none without a draw
    double expectedPairCount = 0;           // 15N/1128
    std::optional<FairnessTest> pairTest;   // pairStatisticLaw
    int pairsNeverTogether = 0;
    double expectedPairsNeverTogether = 0; // 1128 (1 - 15/1128)^N
    int largestPairCount = 0;
    std::vector<std::array<int, 2>> largestPairs; // the pairs that came up that often
    GapFairness gaps;
    int longestAbsence = 0;
    double longestAbsenceChance = 1; // that one of the 48 is absent at least as long
    std::optional<PairSimulation> simulation;
};

// The seed of the simulation when none is given: fixed, so that the report is the same on every
// run.
inline constexpr std::uint64_t defaultFairnessSeed = 648;
// Fair histories simulated when the simulation is asked for.
inline constexpr int fairnessSimulatedHistories = 10000;

FairnessReport fairnessReport(const DrawHistory& history, long long firstWeek, long long endWeek);
// The report with the pairs' p-value also simulated over `histories` fair histories.
void simulatePairs(FairnessReport& report, int histories, std::uint64_t seed, int threads = 0);

// The report in words, and as one JSON object with every figure as a number (null where there
// is no figure). `savedDrawsRead` says whether the saved draws were read, or the history is the
// built-in one alone because they could not be.
std::string fairnessText(const FairnessReport& report);
std::string fairnessJson(const FairnessReport& report, bool savedDrawsRead);

} // namespace lotto
