// The fairness report as text and as JSON.
#include "data/draw_calendar.h"
#include "exact_multinomial.h"
#include "fairness_analysis.h"
#include "text_format.h"

#include <algorithm>
#include <charconv>

namespace lotto {

namespace {

// Shortest text that reads back as the same double.
std::string real(double value)
{
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
    // the error code of to_chars needs no check.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars writes no closing zero, so the end pointer is what bounds the string.
    return std::string(text, end);
}

// The member pointer picks the figure, so one helper serves both the statistic and the p-value. A
// test that was not run gives null, which keeps its key in the JSON.
std::string optionalReal(const std::optional<FairnessTest>& test, double FairnessTest::*field)
{
    return test ? real((*test).*field) : "null";
}

// The tests the verdict weighs, by name, with their p-values.
std::vector<std::pair<std::string, double>> weighedTests(const FairnessReport& report)
{
    // The list holds only the tests that could be run, from none to four. Its size is also the
    // divisor of the level in evidenceAt and levelLine, so a test added here tightens the bound
    // for all the others.
    std::vector<std::pair<std::string, double>> tests;
    if (report.numberTest)
        tests.emplace_back("the counts of the numbers", report.numberTest->pValue);
    if (report.pairTest)
        tests.emplace_back("the counts of the pairs", report.pairTest->pValue);
    if (report.gaps.test)
        tests.emplace_back("the gaps", report.gaps.test->pValue);
    // The longest absence has no optional to tell whether it was weighed, so the number of draws
    // decides.
    if (report.draws > 0)
        tests.emplace_back("the longest absence", report.longestAbsenceChance);
    return tests;
}

// Whether some test falls below `level` shared out over all of them (Bonferroni's rule: with
// four tests, each is held to a quarter of the level, so that a fair draw gives a false alarm
// no more often than the level says).
bool evidenceAt(const FairnessReport& report, double level)
{
    const auto tests = weighedTests(report);
    // With four tests and a level of 0.05 each p-value is held to 0.0125, so a lone 0.02 is no
    // evidence. An empty list yields false without calling the lambda, so the division by its size
    // never meets zero.
    return std::any_of(tests.begin(), tests.end(), [&](const auto& test) {
        return test.second < level / static_cast<double>(tests.size());
    });
}

// Names the tests that fall below their share of the level. The comparison must stay the same as
// in evidenceAt, or the text and the JSON flags would disagree.
std::string levelLine(const FairnessReport& report, double level, const char* name)
{
    const auto tests = weighedTests(report);
    std::string line = std::string("  At the ") + name + " level: ";
    std::string which;
    for (const auto& [test, p] : tests)
        if (p < level / static_cast<double>(tests.size()))
            which += (which.empty() ? "" : ", ") + test + " (p " + pValueText(p) + ")";
    if (which.empty())
        return line + "no evidence that the draw is not fair.\n";
    return line + "evidence that the draw is not fair, in\n    " + which + ".\n";
}

std::string numberLines(const FairnessReport& report)
{
    // The 48 here, and the 42/47 and 95 % further down, are fixed wording that holds for 6 of 48
    // only. They do not follow from the report, so a change of the lottery or of the band's
    // coverage has to be made here too.
    std::string text = "The 48 numbers, each expected " + fixedText(report.expectedCount, 1, 2) +
                       " times:\n"
                       "number  count  absence  chance of an absence so long\n";
    for (int i = 0; i < highestNumber; ++i) {
        const NumberFairness& figures = report.numbers[static_cast<std::size_t>(i)];
        text += numberText(i + 1, 6) + numberText(figures.count, 7) +
                numberText(figures.absence, 9) + "  " + pValueText(figures.absenceChance) + "\n";
    }
    // Without a test the table still stands, but the band is left out along with the chi-square.
    if (!report.numberTest)
        return text + "  No draw to test.\n";
    // The expected number of counts outside the band is 48 times the chance for one count. This
    // holds although the counts depend on each other, because expectations add up regardless: a
    // chance of 0.04 gives 1.92.
    return text + "  Pearson's chi-square " + fixedText(report.numberTest->statistic, 1, 3) +
           ", p-value " + pValueText(report.numberTest->pValue) +
           ", under 42/47 chi-square(47):\n"
           "  the six numbers of a draw are different, so the counts are not multinomial and\n"
           "  chi-square(47) would be wrong.\n  " +
           std::to_string(report.outsideBand) + " of the 48 counts " +
           (report.outsideBand == 1 ? "lies" : "lie") + " outside " +
           std::to_string(report.band.low) + ".." + std::to_string(report.band.high) +
           ", where a fair draw keeps 95 % of them\n  (" +
           fixedText(highestNumber * report.band.outside, 1, 1) + " expected outside).\n";
}

std::string pairLines(const FairnessReport& report)
{
    // 1128 is 48 * 47 / 2, written out as text like the weights of the law below.
    std::string text = "\nThe 1128 pairs, each expected " +
                       fixedText(report.expectedPairCount, 1, 2) + " times:\n";
    if (!report.pairTest)
        return text + "  No draw to test.\n";
    text += "  Pearson's chi-square " + fixedText(report.pairTest->statistic, 1, 3) + ", p-value " +
            pValueText(report.pairTest->pValue) +
            ",\n  under 105/23 chi-square(47) + 287/345 chi-square(1080).\n";
    // The simulated p-value is an addition to the one from the law. It is shown only when a
    // simulation was run, and weighedTests does not count it as a further test.
    if (const auto& simulation = report.simulation)
        text += "  Simulated over " + std::to_string(simulation->histories) +
                " fair histories (seed " + std::to_string(simulation->seed) + "): p-value " +
                fixedText(simulation->pValue, 1, 4) + ", standard error " +
                fixedText(simulation->standardError, 1, 4) + ".\n";
    // The pairs that came up most often, named while there are few of them.
    std::string largest;
    for (const auto& [a, b] : report.largestPairs)
        largest += (largest.empty() ? "" : ", ") + std::to_string(a) + "-" + std::to_string(b);
    // Seven or more pairs replace the list just built by their number, so the line stays short
    // when many pairs tie for the largest count.
    if (report.largestPairs.size() > 6)
        largest = std::to_string(report.largestPairs.size()) + " pairs";
    return text + "  " + std::to_string(report.pairsNeverTogether) +
           " pairs never came up together (" + fixedText(report.expectedPairsNeverTogether, 1, 2) +
           " expected); the largest pair count is " + std::to_string(report.largestPairCount) +
           ": " + largest + ".\n";
}

std::string gapLines(const FairnessReport& report)
{
    const GapFairness& gaps = report.gaps;
    // A gap counts the draws between two appearances, not the appearance itself. With a chance of
    // 1/8 per draw its geometric mean is (7/8) / (1/8) = 7.
    std::string text = "\nThe gaps between two appearances of a number (geometric, mean 7):\n  " +
                       std::to_string(gaps.gaps) + " gaps, mean " + fixedText(gaps.meanGap, 1, 2) +
                       " draws against 7";
    // A history of N draws has room for gaps of at most N - 2 draws, which pulls the expected mean
    // below 7. Fewer than two draws can show no gap, so there is no such mean to print.
    if (report.draws >= 2)
        text += "\n  (" + fixedText(gaps.expectedMean, 1, 2) + " over " +
                std::to_string(report.draws) + " draws, which the longest gaps do not fit into)";
    text += ".\n";
    // tailStart is both the first length of the pooled last bin and the degrees of freedom. With
    // 20 there are 21 bins, 0 to 19 and "20 or more", and 20 degrees of freedom, one less than the
    // bins.
    if (!gaps.test)
        text += "  Too few gaps to test.\n";
    else
        text += "  Pearson's chi-square " + fixedText(gaps.test->statistic, 1, 3) + " over " +
                std::to_string(gaps.tailStart + 1) + " bins (0 to " +
                std::to_string(gaps.tailStart - 1) + " draws, and " +
                std::to_string(gaps.tailStart) + " or more),\n  " + std::to_string(gaps.tailStart) +
                " degrees of freedom, p-value " + pValueText(gaps.test->pValue) + ".\n";
    // The numbers absent that long, named while there are few of them.
    std::string longest;
    // Counts the numbers that share the longest absence. The count also places the commas, since
    // it is 0 only before the first name.
    int absent = 0;
    for (int i = 0; i < highestNumber; ++i)
        if (report.numbers[static_cast<std::size_t>(i)].absence == report.longestAbsence)
            longest += (absent++ == 0 ? "" : ", ") + std::to_string(i + 1);
    if (absent > 6)
        longest = std::to_string(absent) + " numbers";
    return text + "  The longest current absence is " + std::to_string(report.longestAbsence) +
           " draws (" + longest +
           ");\n  the chance that one of the 48 numbers is absent so long: " +
           pValueText(report.longestAbsenceChance) + ".\n";
}

std::string meaningLines(const FairnessReport& report)
{
    const std::size_t tests = weighedTests(report).size();
    std::string text = "\nWhat this means:\n";
    // Without tests the whole block is skipped, since levelLine would otherwise report "no
    // evidence" where nothing was weighed.
    if (tests > 0)
        text += "  " + std::to_string(tests) + " tests, so each is held to the level divided by " +
                std::to_string(tests) + ".\n" + levelLine(report, 0.05, "5 %") +
                levelLine(report, 0.01, "1 %");
    return text + "  A number is never \"due\": a fair draw has no memory, and every number has "
                  "the\n  same chance, 1 in 8, of being in the next draw, however long it has "
                  "been away.\n";
}

// Joins the values into a JSON array, with "[]" for an empty vector. Nothing is quoted or escaped
// here, so `text` must return a finished JSON value, and not an empty one, because the comma
// depends on the list having grown.
template <typename T, typename Text> std::string jsonList(const std::vector<T>& values, Text text)
{
    std::string list;
    for (const T& value : values)
        list += (list.empty() ? "" : ", ") + text(value);
    return "[" + list + "]";
}

// A negative week stands for "no draw" and must not reach the calendar as if it were a date.
std::string dateOrNull(long long week)
{
    return week < 0 ? "null" : "\"" + DrawCalendar::drawIsoDate(week) + "\"";
}

// The line breaks and indents are part of the strings and fit the depth at which fairnessJson
// places this array.
std::string numbersJson(const FairnessReport& report)
{
    std::string text;
    for (int i = 0; i < highestNumber; ++i) {
        const NumberFairness& figures = report.numbers[static_cast<std::size_t>(i)];
        text += std::string(i == 0 ? "" : ",\n") + "    {\"number\": " + std::to_string(i + 1) +
                ", \"count\": " + std::to_string(figures.count) +
                ", \"absence\": " + std::to_string(figures.absence) +
                ", \"absenceChance\": " + real(figures.absenceChance) + "}";
    }
    return "[\n" + text + "\n  ]";
}

std::string pairsJson(const FairnessReport& report)
{
    const auto& simulation = report.simulation;
    // The empty braces take the defaults of LotteryShape, 6 of 48. The weights are therefore about
    // 4.565 and 0.832, with 47 and 1080 degrees of freedom, the same law that pairLines spells out
    // as fractions.
    const PairStatisticLaw law = pairStatisticLaw({});
    const std::string simulated =
        simulation ? "{\"histories\": " + std::to_string(simulation->histories) +
                         ", \"seed\": " + std::to_string(simulation->seed) +
                         ", \"pValue\": " + real(simulation->pValue) +
                         ", \"standardError\": " + real(simulation->standardError) + "}"
                   : "null";
    const auto pair = [](const std::array<int, 2>& p) {
        return "[" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + "]";
    };
    return "{\"expectedCount\": " + real(report.expectedPairCount) +
           ", \"chiSquare\": " + optionalReal(report.pairTest, &FairnessTest::statistic) +
           ", \"pValue\": " + optionalReal(report.pairTest, &FairnessTest::pValue) +
           ",\n    \"lawWeights\": [" + real(law.weightOne) + ", " + real(law.weightTwo) +
           "], \"lawDegreesOfFreedom\": [" + std::to_string(law.degreesOne) + ", " +
           std::to_string(law.degreesTwo) + "]" +
           ",\n    \"neverTogether\": " + std::to_string(report.pairsNeverTogether) +
           ", \"expectedNeverTogether\": " + real(report.expectedPairsNeverTogether) +
           ", \"largestCount\": " + std::to_string(report.largestPairCount) +
           ",\n    \"largestPairs\": " + jsonList(report.largestPairs, pair) +
           ", \"simulation\": " + simulated + "}";
}

std::string gapsJson(const GapFairness& gaps)
{
    // std::to_string is overloaded, so its bare name cannot be passed to a template. The lambda
    // settles on the int version, while `real` has one form and goes in directly.
    const auto count = [](int c) { return std::to_string(c); };
    // Both tailStart and the degrees of freedom hang on the test being present, and carry the same
    // value when it is.
    return "{\"count\": " + std::to_string(gaps.gaps) + ", \"mean\": " + real(gaps.meanGap) +
           ", \"geometricMean\": 7, \"expectedMean\": " + real(gaps.expectedMean) +
           ", \"tailStart\": " + (gaps.test ? std::to_string(gaps.tailStart) : "null") +
           ",\n    \"observed\": " + jsonList(gaps.observed, count) +
           ",\n    \"expected\": " + jsonList(gaps.expected, real) +
           ",\n    \"chiSquare\": " + optionalReal(gaps.test, &FairnessTest::statistic) +
           ", \"degreesOfFreedom\": " + (gaps.test ? std::to_string(gaps.tailStart) : "null") +
           ", \"pValue\": " + optionalReal(gaps.test, &FairnessTest::pValue) + "}";
}

} // namespace

std::string fairnessText(const FairnessReport& report)
{
    // The dates join the heading only when there are draws, because the weeks of the first and
    // last draw mean nothing without one.
    std::string heading =
        "Fairness of " + std::to_string(report.draws) + (report.draws == 1 ? " draw" : " draws");
    if (report.draws > 0)
        heading += ", " + DrawCalendar::drawIsoDate(report.firstDrawWeek) + " to " +
                   DrawCalendar::drawIsoDate(report.lastDrawWeek);
    return heading + "\n\n" + numberLines(report) + pairLines(report) + gapLines(report) +
           meaningLines(report);
}

// Builds the object by hand with the same keys for every report, so that a reader can rely on
// them. Figures that need a draw or a test become null instead of vanishing.
std::string fairnessJson(const FairnessReport& report, bool savedDrawsRead)
{
    // longestAbsenceChance is a plain double, so this flag decides whether it is written as null,
    // by the same condition under which weighedTests counts it.
    const bool tested = report.draws > 0;
    // The scale comes out as 42/47, about 0.894, from the default shape, whereas the 47 degrees of
    // freedom and the coverage of 0.95 are literals. The two evidence flags are also false when no
    // test was run, so false alone does not say that the draws were tested.
    return "{\n  \"firstSaturday\": \"" + DrawCalendar::drawIsoDate(report.firstWeek) +
           "\",\n  \"savedDrawsRead\": " + (savedDrawsRead ? "true" : "false") +
           ",\n  \"draws\": " + std::to_string(report.draws) +
           ",\n  \"firstDraw\": " + dateOrNull(report.firstDrawWeek) +
           ",\n  \"lastDraw\": " + dateOrNull(report.lastDrawWeek) +
           ",\n  \"expectedCount\": " + real(report.expectedCount) +
           ",\n  \"numbers\": " + numbersJson(report) +
           ",\n  \"band\": {\"coverage\": 0.95, \"low\": " + std::to_string(report.band.low) +
           ", \"high\": " + std::to_string(report.band.high) +
           ", \"outsideChance\": " + real(report.band.outside) +
           ", \"outside\": " + std::to_string(report.outsideBand) +
           "},\n  \"numberTest\": {\"chiSquare\": " +
           optionalReal(report.numberTest, &FairnessTest::statistic) +
           ", \"scale\": " + real(numberStatisticScale({})) +
           ", \"degreesOfFreedom\": 47, \"pValue\": " +
           optionalReal(report.numberTest, &FairnessTest::pValue) +
           "},\n  \"pairs\": " + pairsJson(report) + ",\n  \"gaps\": " + gapsJson(report.gaps) +
           ",\n  \"longestAbsence\": " + std::to_string(report.longestAbsence) +
           ",\n  \"longestAbsenceChance\": " +
           (tested ? real(report.longestAbsenceChance) : "null") +
           ",\n  \"evidenceAt5Percent\": " + (evidenceAt(report, 0.05) ? "true" : "false") +
           ",\n  \"evidenceAt1Percent\": " + (evidenceAt(report, 0.01) ? "true" : "false") +
           "\n}\n";
}

} // namespace lotto
