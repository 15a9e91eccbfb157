#include "core/fairness_analysis.h"
#include "support/draw_test_support.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace lotto {
namespace {

using ::testing::HasSubstr;

// Three draws around a week without one: 1 comes up in all three, 2 in the first two, and
// every other number at most once.
const std::vector<Draw> threeDraws = {
    makeDraw({1, 2, 3, 4, 5, 6}),
    makeDraw({1, 2, 7, 8, 9, 10}),
    Draw{},
    makeDraw({1, 11, 12, 13, 14, 15}),
};

// Each number every eighth draw, 40 times: counts as even as counts can be, and pairs and gaps
// no fair draw would give.
std::vector<Draw> clockwork()
{
    std::vector<Draw> draws;
    for (int d = 0; d < 320; ++d) {
        std::array<int, numbersPerDraw> numbers{};
        for (int i = 0; i < numbersPerDraw; ++i)
            numbers[static_cast<std::size_t>(i)] = 6 * (d % 8) + i + 1;
        draws.push_back(makeDraw(numbers));
    }
    return draws;
}

constexpr long long everything = 1LL << 40;

// The figures of the three draws, worked out by hand.
TEST(FairnessAnalysis, ThreeDrawsGiveTheFiguresWorkedOutByHand)
{
    const FairnessReport report = fairnessReport(DrawHistory(threeDraws), 0, everything);
    EXPECT_EQ(report.draws, 3); // the week without a draw is no draw
    EXPECT_EQ(report.firstDrawWeek, 0);
    EXPECT_EQ(report.lastDrawWeek, 3);
    EXPECT_DOUBLE_EQ(report.expectedCount, 0.375);
    // (2.625^2 + 1.625^2 + 13 x 0.625^2 + 33 x 0.375^2) / 0.375 = 19.25 / 0.375.
    ASSERT_TRUE(report.numberTest);
    EXPECT_NEAR(report.numberTest->statistic, 154.0 / 3, 1e-12);
    EXPECT_NEAR(report.numberTest->pValue, scaledChiSquareUpperTail(154.0 / 3, 42.0 / 47, 47),
                1e-15);
    // Binomial(3, 1/8) keeps 0..2 with 511 in 512; number 1 lies outside.
    EXPECT_EQ(report.band.low, 0);
    EXPECT_EQ(report.band.high, 2);
    EXPECT_EQ(report.outsideBand, 1);
    const struct
    {
        int number, count, absence;
    } numbers[] = {{1, 3, 0}, {2, 2, 1}, {3, 1, 2}, {10, 1, 1}, {15, 1, 0}, {16, 0, 3}, {48, 0, 3}};
    for (const auto& n : numbers) {
        const NumberFairness& figures = report.numbers[static_cast<std::size_t>(n.number - 1)];
        EXPECT_EQ(figures.count, n.count) << n.number;
        EXPECT_EQ(figures.absence, n.absence) << n.number;
        EXPECT_DOUBLE_EQ(figures.absenceChance, std::pow(7.0 / 8, n.absence)) << n.number;
    }
    // 44 pairs came up, (1,2) twice: the sum of (O - E)^2 is 47 - 45 E with E = 45/1128.
    ASSERT_TRUE(report.pairTest);
    EXPECT_NEAR(report.pairTest->statistic, 47 * 1128.0 / 45 - 45, 1e-9);
    EXPECT_EQ(report.pairsNeverTogether, 1084);
    EXPECT_NEAR(report.expectedPairsNeverTogether, 1128 * std::pow(1 - 15.0 / 1128, 3), 1e-9);
    EXPECT_EQ(report.largestPairCount, 2);
    EXPECT_EQ(report.largestPairs, (std::vector<std::array<int, 2>>{{1, 2}}));
    // The gaps of 1 (0, 0) and 2 (0): too few for a test. Three draws hold a gap of 0 in two
    // places and one of 1 in one, so a fair draw's gaps have the mean (7/8) / (2 + 7/8).
    EXPECT_DOUBLE_EQ(report.gaps.expectedMean, 7.0 / 23);
    EXPECT_EQ(report.gaps.gaps, 3);
    EXPECT_EQ(report.gaps.meanGap, 0);
    EXPECT_EQ(report.gaps.test, std::nullopt);
    EXPECT_EQ(report.longestAbsence, 3);
}

TEST(FairnessAnalysis, OnlyTheDrawsInRangeCount)
{
    const DrawHistory history(threeDraws);
    const struct
    {
        long long first, end;
        int draws;
        int countOfOne;
    } cases[] = {
        {0, everything, 3, 3}, {1, everything, 2, 2}, {0, 2, 2, 2},
        {2, 3, 0, 0},          {3, 4, 1, 1},          {9, 4, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.end);
        const FairnessReport report = fairnessReport(history, c.first, c.end);
        EXPECT_EQ(report.draws, c.draws);
        EXPECT_EQ(report.numbers[0].count, c.countOfOne);
        EXPECT_EQ(report.numberTest.has_value(), c.draws > 0);
        EXPECT_EQ(report.pairTest.has_value(), c.draws > 0);
    }
}

// Clockwork draws: the counts are perfectly even, which is no evidence, but every gap is 7 and
// only 120 pairs ever come up, which no fair draw gives.
TEST(FairnessAnalysis, ClockworkDrawsAreCaughtByThePairsAndTheGaps)
{
    const FairnessReport report = fairnessReport(DrawHistory(clockwork()), 0, everything);
    EXPECT_EQ(report.draws, 320);
    EXPECT_EQ(report.numberTest->statistic, 0);
    EXPECT_EQ(report.numberTest->pValue, 1);
    EXPECT_EQ(report.pairsNeverTogether, 1128 - 120);
    EXPECT_EQ(report.largestPairCount, 40);
    EXPECT_LT(report.pairTest->pValue, 1e-100);
    EXPECT_EQ(report.gaps.gaps, 48 * 39);
    EXPECT_EQ(report.gaps.meanGap, 7);
    // 1 872 gaps fill single bins while 1872/8 (7/8)^j >= 5: j up to 28.
    EXPECT_EQ(report.gaps.tailStart, 29);
    EXPECT_EQ(report.gaps.observed[7], 1872);
    EXPECT_LT(report.gaps.test->pValue, 1e-100);
    // The latest eight draws hold every number: the longest absence is 7.
    EXPECT_EQ(report.longestAbsence, 7);
    const std::string text = fairnessText(report);
    EXPECT_THAT(text,
                HasSubstr("  At the 5 % level: evidence that the draw is not fair, in\n"
                          "    the counts of the pairs (p 0.0e+00), the gaps (p 0.0e+00).\n"));
    EXPECT_THAT(text, HasSubstr("  Pearson's chi-square 36264.379 over 30 bins (0 to 28 draws, and "
                                "29 or more),\n  29 degrees of freedom, p-value 0.0e+00.\n"));
    // 1872^2 / (1872/8 (7/8)^7) - 1872 over the gaps, all of them 7; 120 x 40^2 / E - 4800 with
    // E = 4800/1128 over the pairs.
    EXPECT_NEAR(report.gaps.test->statistic, 1872.0 * 8 / std::pow(7.0 / 8, 7) - 1872, 1e-6);
    EXPECT_NEAR(report.pairTest->statistic, 120 * 1600 * 1128 / 4800.0 - 4800, 1e-6);
    EXPECT_THAT(text, HasSubstr("; the largest pair count is 40: 120 pairs.\n"));
    EXPECT_THAT(fairnessJson(report, true), HasSubstr("\"evidenceAt1Percent\": true\n"));
}

TEST(FairnessAnalysis, TheSimulatedPairsCarryTheirStandardError)
{
    FairnessReport report = fairnessReport(builtInHistory(), 0, everything);
    const FairnessReport again = fairnessReport(builtInHistory(), 0, everything);
    simulatePairs(report, 2000, defaultFairnessSeed);
    ASSERT_TRUE(report.simulation);
    const PairSimulation& simulation = *report.simulation;
    EXPECT_EQ(simulation.histories, 2000);
    EXPECT_EQ(simulation.seed, defaultFairnessSeed);
    EXPECT_DOUBLE_EQ(simulation.standardError,
                     std::sqrt(simulation.pValue * (1 - simulation.pValue) / 2000));
    // The simulation and the law agree within the simulation's error.
    EXPECT_NEAR(simulation.pValue, report.pairTest->pValue, 4 * simulation.standardError);
    // The same history and seed give the same report, byte for byte, whatever the threads.
    FairnessReport single = again;
    simulatePairs(single, 2000, defaultFairnessSeed, 1);
    EXPECT_EQ(fairnessText(single), fairnessText(report));
    EXPECT_EQ(fairnessJson(single, true), fairnessJson(report, true));
    EXPECT_THAT(fairnessText(report), HasSubstr("  Simulated over 2000 fair histories (seed 648)"));
}

// Fair histories drawn here, apart from the program's own simulation.
std::vector<Draw> fairDraws(std::mt19937_64& random, int count)
{
    std::array<int, highestNumber> deck{};
    std::iota(deck.begin(), deck.end(), 1);
    std::vector<Draw> draws;
    for (int d = 0; d < count; ++d) {
        std::shuffle(deck.begin(), deck.end(), random);
        std::array<int, numbersPerDraw> six{};
        std::copy_n(deck.begin(), numbersPerDraw, six.begin());
        std::sort(six.begin(), six.end());
        draws.push_back(makeDraw(six));
    }
    return draws;
}

// A fair draw raises each test's alarm at the 5 % level about 5 % of the time, and the verdict
// over all of them at most about as often; in histories this short the geometric law itself,
// which takes no account of the gaps too long to fit, would raise the gaps' alarm far more
// often.
TEST(FairnessAnalysis, FairHistoriesRaiseTheAlarmAsRarelyAsTheLevelSays)
{
    const struct
    {
        int draws;
        int histories;
    } cases[] = {{60, 1000}, {354, 300}};
    std::mt19937_64 random(20261230);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draws);
        int numbers = 0, pairs = 0, gaps = 0, verdicts = 0;
        for (int h = 0; h < c.histories; ++h) {
            const FairnessReport report =
                fairnessReport(DrawHistory(fairDraws(random, c.draws)), 0, everything);
            numbers += report.numberTest->pValue < 0.05;
            pairs += report.pairTest->pValue < 0.05;
            gaps += report.gaps.test->pValue < 0.05;
            verdicts += fairnessJson(report, true).find("\"evidenceAt5Percent\": true") !=
                        std::string::npos;
        }
        const double n = c.histories;
        const double error = 4 * std::sqrt(0.05 * 0.95 / n);
        EXPECT_NEAR(numbers / n, 0.05, error);
        EXPECT_NEAR(pairs / n, 0.05, error);
        EXPECT_NEAR(gaps / n, 0.05, error);
        EXPECT_LT(verdicts / n, 0.05 + error);
    }
}

// The rows of the numbers 16 to 48 of the three draws: never drawn, absent all three draws.
std::string neverDrawnRows()
{
    std::string rows;
    for (int n = 16; n <= 48; ++n)
        rows += "    " + std::to_string(n) + "      0        3  0.6699\n";
    return rows;
}

TEST(FairnessAnalysis, TheReportInWords)
{
    const FairnessReport report = fairnessReport(DrawHistory(threeDraws), 0, everything);
    EXPECT_EQ(fairnessText(report),
              "Fairness of 3 draws, 1990-05-05 to 1990-05-26\n"
              "\n"
              "The 48 numbers, each expected 0.38 times:\n"
              "number  count  absence  chance of an absence so long\n"
              "     1      3        0  1.0000\n"
              "     2      2        1  0.8750\n"
              "     3      1        2  0.7656\n"
              "     4      1        2  0.7656\n"
              "     5      1        2  0.7656\n"
              "     6      1        2  0.7656\n"
              "     7      1        1  0.8750\n"
              "     8      1        1  0.8750\n"
              "     9      1        1  0.8750\n"
              "    10      1        1  0.8750\n"
              "    11      1        0  1.0000\n"
              "    12      1        0  1.0000\n"
              "    13      1        0  1.0000\n"
              "    14      1        0  1.0000\n"
              "    15      1        0  1.0000\n" +
                  neverDrawnRows() +
                  "  Pearson's chi-square 51.333, p-value 0.1414, under 42/47 chi-square(47):\n"
                  "  the six numbers of a draw are different, so the counts are not multinomial "
                  "and\n"
                  "  chi-square(47) would be wrong.\n"
                  "  1 of the 48 counts lies outside 0..2, where a fair draw keeps 95 % of them\n"
                  "  (0.1 expected outside).\n"
                  "\n"
                  "The 1128 pairs, each expected 0.04 times:\n"
                  "  Pearson's chi-square 1133.133, p-value 0.3546,\n"
                  "  under 105/23 chi-square(47) + 287/345 chi-square(1080).\n"
                  "  1084 pairs never came up together (1083.60 expected); the largest pair "
                  "count is 2: 1-2.\n"
                  "\n"
                  "The gaps between two appearances of a number (geometric, mean 7):\n"
                  "  3 gaps, mean 0.00 draws against 7\n"
                  "  (0.30 over 3 draws, which the longest gaps do not fit into).\n"
                  "  Too few gaps to test.\n"
                  "  The longest current absence is 3 draws (33 numbers);\n"
                  "  the chance that one of the 48 numbers is absent so long: 1.0000.\n"
                  "\n"
                  "What this means:\n"
                  "  3 tests, so each is held to the level divided by 3.\n"
                  "  At the 5 % level: no evidence that the draw is not fair.\n"
                  "  At the 1 % level: no evidence that the draw is not fair.\n"
                  "  A number is never \"due\": a fair draw has no memory, and every number has "
                  "the\n"
                  "  same chance, 1 in 8, of being in the next draw, however long it has been "
                  "away.\n");
}

TEST(FairnessAnalysis, NoDrawsInWords)
{
    const FairnessReport report = fairnessReport(DrawHistory(threeDraws), 2, 3);
    const std::string text = fairnessText(report);
    EXPECT_THAT(text, ::testing::StartsWith("Fairness of 0 draws\n\n"));
    EXPECT_THAT(text, HasSubstr("    48      0        0  1.0000\n  No draw to test.\n"));
    EXPECT_THAT(text, HasSubstr("  0 gaps, mean 0.00 draws against 7.\n  Too few gaps to test.\n"));
    EXPECT_THAT(text, HasSubstr("What this means:\n  A number is never \"due\""));
}

// The numbers of the three draws in JSON, one object a line.
std::string numbersJson()
{
    const struct
    {
        int count, absence;
        const char* chance;
    } rows[] = {{3, 0, "1"},        {2, 1, "0.875"},    {1, 2, "0.765625"}, {1, 2, "0.765625"},
                {1, 2, "0.765625"}, {1, 2, "0.765625"}, {1, 1, "0.875"},    {1, 1, "0.875"},
                {1, 1, "0.875"},    {1, 1, "0.875"},    {1, 0, "1"},        {1, 0, "1"},
                {1, 0, "1"},        {1, 0, "1"},        {1, 0, "1"}};
    std::string text;
    for (int n = 1; n <= 48; ++n) {
        const auto& row = n <= 15 ? rows[n - 1] : decltype(rows[0]){0, 3, "0.669921875"};
        text += std::string(n == 1 ? "" : ",\n") + "    {\"number\": " + std::to_string(n) +
                ", \"count\": " + std::to_string(row.count) +
                ", \"absence\": " + std::to_string(row.absence) +
                ", \"absenceChance\": " + row.chance + "}";
    }
    return text;
}

TEST(FairnessAnalysis, TheReportAsJson)
{
    const FairnessReport report = fairnessReport(DrawHistory(threeDraws), 0, everything);
    EXPECT_EQ(fairnessJson(report, false),
              "{\n"
              "  \"firstSaturday\": \"1990-05-05\",\n"
              "  \"savedDrawsRead\": false,\n"
              "  \"draws\": 3,\n"
              "  \"firstDraw\": \"1990-05-05\",\n"
              "  \"lastDraw\": \"1990-05-26\",\n"
              "  \"expectedCount\": 0.375,\n"
              "  \"numbers\": [\n" +
                  numbersJson() +
                  "\n  ],\n"
                  "  \"band\": {\"coverage\": 0.95, \"low\": 0, \"high\": 2, \"outsideChance\": "
                  "0.0019531250000000017, \"outside\": 1},\n"
                  "  \"numberTest\": {\"chiSquare\": 51.333333333333336, \"scale\": "
                  "0.8936170212765957, \"degreesOfFreedom\": 47, \"pValue\": "
                  "0.14139285879683808},\n"
                  "  \"pairs\": {\"expectedCount\": 0.0398936170212766, \"chiSquare\": "
                  "1133.133333333347, \"pValue\": 0.3546116086716355,\n"
                  "    \"lawWeights\": [4.565217391304348, 0.8318840579710146], "
                  "\"lawDegreesOfFreedom\": [47, 1080],\n"
                  "    \"neverTogether\": 1084, \"expectedNeverTogether\": 1083.5957517541872, "
                  "\"largestCount\": 2,\n"
                  "    \"largestPairs\": [[1, 2]], \"simulation\": null},\n"
                  "  \"gaps\": {\"count\": 3, \"mean\": 0, \"geometricMean\": 7, \"expectedMean\": "
                  "0.30434782608695654, \"tailStart\": null,\n"
                  "    \"observed\": [],\n"
                  "    \"expected\": [],\n"
                  "    \"chiSquare\": null, \"degreesOfFreedom\": null, \"pValue\": null},\n"
                  "  \"longestAbsence\": 3,\n"
                  "  \"longestAbsenceChance\": 0.9999999999999867,\n"
                  "  \"evidenceAt5Percent\": false,\n"
                  "  \"evidenceAt1Percent\": false\n"
                  "}\n");
}

} // namespace
} // namespace lotto
