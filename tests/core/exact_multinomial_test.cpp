#include "core/exact_multinomial.h"
#include "core/ticket_check_analysis.h"
#include "data/draw_calendar.h"
#include "support/draw_test_support.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <vector>

namespace lotto {
namespace {

// The chances of a ticket's classes: 0, 1, 2 and 3 to 6 matches, out of C(48,6) = 12271512
// draws: C(42,6), 6 C(42,5), 15 C(42,4) and the rest.
constexpr double allDraws = 12271512;
const std::vector<double> ticketClasses = {5245786 / allDraws, 5104008 / allDraws,
                                           1678950 / allDraws, 242768 / allDraws};

// The p-value by its definition, from nothing but the chances: every sequence of n draws, each
// falling into one class, is tallied into the outcome it gives, and the outcomes no more
// likely than the observed one are added up.
double pValueOfEverySequence(const std::vector<double>& chances, const std::vector<int>& observed)
{
    int n = 0;
    for (int count : observed)
        n += count;
    std::map<std::vector<int>, double> outcomes;
    std::vector<int> sequence(static_cast<std::size_t>(n), 0);
    for (;;) {
        std::vector<int> outcome(chances.size(), 0);
        double probability = 1;
        for (int c : sequence) {
            ++outcome[static_cast<std::size_t>(c)];
            probability *= chances[static_cast<std::size_t>(c)];
        }
        outcomes[outcome] += probability;
        std::size_t at = 0;
        while (at < sequence.size() &&
               ++sequence[at] == static_cast<int>(chances.size())) // the next sequence
            sequence[at++] = 0;
        if (at == sequence.size())
            break;
    }
    const double limit = outcomes[observed] * (1 + exactTestTieTolerance);
    double p = 0;
    for (const auto& [outcome, probability] : outcomes)
        if (probability <= limit)
            p += probability;
    return p;
}

// Every way to put n counts into k classes.
std::vector<std::vector<int>> outcomesOf(int n, int k)
{
    if (k == 1)
        return {{n}};
    std::vector<std::vector<int>> all;
    for (int first = 0; first <= n; ++first)
        for (std::vector<int> rest : outcomesOf(n - first, k - 1)) {
            rest.insert(rest.begin(), first);
            all.push_back(rest);
        }
    return all;
}

TEST(MultinomialTest, OneDrawGivesTheChancesOfTheClassesNoMoreLikelyThanItsOwn)
{
    // The classes from least to most likely: 3..6, 2, 1, 0.
    const struct
    {
        std::vector<int> observed;
        double p;
    } cases[] = {
        {{0, 0, 0, 1}, 242768 / allDraws},
        {{0, 0, 1, 0}, (1678950 + 242768) / allDraws},
        {{0, 1, 0, 0}, (5104008 + 1678950 + 242768) / allDraws},
        {{1, 0, 0, 0}, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(exactMultinomialPValue(ticketClasses, c.observed), c.p, 1e-15)
            << ::testing::PrintToString(c.observed);
    EXPECT_EQ(pValueText(exactMultinomialPValue(ticketClasses, cases[0].observed)), "0.0198");
}

// The last built-in draw, 1997-02-22, is the ticket itself: one draw, in the rarest class.
TEST(MultinomialTest, OneBuiltInDrawSince1997_02_22IsTestedExactly)
{
    int week = 0;
    while (DrawCalendar::drawDate(week) != CalendarDate{1997, 2, 22})
        ++week;
    const TicketCheck check =
        checkTicket(builtInHistory(), makeDraw({10, 16, 27, 30, 37, 47}), week);
    ASSERT_EQ(check.draws, 1);
    EXPECT_EQ(classCounts(check), (std::array<int, 4>{0, 0, 0, 1}));

    const FitResult& fit = check.fit;
    EXPECT_EQ(fit.test, FitTest::exact);
    EXPECT_EQ(fit.chiSquare, std::nullopt);
    ASSERT_TRUE(fit.pValue);
    EXPECT_NEAR(*fit.pValue, 242768 / allDraws, 1e-15);
    EXPECT_EQ(pValueText(*fit.pValue), "0.0198");
}

TEST(MultinomialTest, SmallSamplesAgreeWithEverySequenceOfDraws)
{
    // Two draws, one with two matches and one with three or more, worked by hand: only two
    // draws of three or more are less likely.
    const double q2 = ticketClasses[2], q3 = ticketClasses[3];
    EXPECT_NEAR(exactMultinomialPValue(ticketClasses, std::vector<int>{0, 0, 1, 1}),
                2 * q2 * q3 + q3 * q3, 1e-15);

    const std::vector<std::vector<double>> chanceSets = {
        ticketClasses,
        {0.5, 0.3, 0.15, 0.05},
        {0.6, 0.4},
        {0.7, 0.2, 0.1},
    };
    for (const auto& chances : chanceSets)
        for (int n : {1, 2, 3, 6})
            for (const std::vector<int>& observed : outcomesOf(n, static_cast<int>(chances.size())))
                EXPECT_NEAR(exactMultinomialPValue(chances, observed),
                            pValueOfEverySequence(chances, observed), 1e-14)
                    << ::testing::PrintToString(chances) << " "
                    << ::testing::PrintToString(observed);
}

TEST(MultinomialTest, EquallyLikelyOutcomesAreAllCounted)
{
    const struct
    {
        std::vector<double> chances;
        std::vector<int> observed;
        double p;
    } cases[] = {
        // A fair coin four times: 4:0 and 0:4 alike; 3:1 and 1:3 alike.
        {{0.5, 0.5}, {0, 4}, 2 / 16.0},
        {{0.5, 0.5}, {4, 0}, 2 / 16.0},
        {{0.5, 0.5}, {1, 3}, 10 / 16.0},
        {{0.5, 0.5}, {3, 1}, 10 / 16.0},
        {{0.5, 0.5}, {2, 2}, 1},
        // Thirds, which no double holds exactly: every arrangement of 2, 1, 0 ties.
        {{1 / 3.0, 1 / 3.0, 1 / 3.0}, {3, 0, 0}, 3 / 27.0},
        {{1 / 3.0, 1 / 3.0, 1 / 3.0}, {2, 0, 1}, 21 / 27.0},
        {{1 / 3.0, 1 / 3.0, 1 / 3.0}, {1, 1, 1}, 1},
        // 2 x 0.2 x 0.4 and 0.4^2 are both 0.16, but not as the logarithms round them.
        {{0.2, 0.4, 0.4}, {1, 1, 0}, 0.68},
        {{0.2, 0.4, 0.4}, {0, 2, 0}, 0.68},
        {{0.2, 0.4, 0.4}, {2, 0, 0}, 0.04},
        // Chances that differ by less than the tolerance tie; by more, they do not.
        {{0.5 + 1e-9, 0.5 - 1e-9}, {0, 1}, 1},
        {{0.5 + 1e-6, 0.5 - 1e-6}, {0, 1}, 0.5 - 1e-6},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(exactMultinomialPValue(c.chances, c.observed), c.p, 1e-14)
            << ::testing::PrintToString(c.chances) << " " << ::testing::PrintToString(c.observed);
}

TEST(MultinomialTest, ClassesThatCannotOccurAndEmptySamples)
{
    const std::vector<double> chances = {0.5, 0.5, 0};
    EXPECT_NEAR(exactMultinomialPValue(chances, std::vector<int>{1, 1, 0}), 1, 1e-15);
    EXPECT_NEAR(exactMultinomialPValue(chances, std::vector<int>{3, 0, 0}), 0.25, 1e-15);
    EXPECT_EQ(exactMultinomialPValue(chances, std::vector<int>{1, 0, 1}), 0);
    EXPECT_EQ(exactMultinomialPValue(chances, std::vector<int>{0, 0, 0}), 1);
    EXPECT_EQ(exactMultinomialPValue(std::vector<double>{1}, std::vector<int>{7}), 1);
    EXPECT_EQ(goodnessOfFit(std::vector<double>{1}, std::vector<int>{1 << 30}).pValue, 1);
}

TEST(MultinomialTest, ImpossibleSamplesAreRefused)
{
    const std::vector<int> two = {1, 2};
    EXPECT_THROW(exactMultinomialPValue(std::vector<double>{0.5, 0.5, 0}, two),
                 std::invalid_argument);
    EXPECT_THROW(exactMultinomialPValue(std::vector<double>{0.5, 0.4}, two), std::invalid_argument);
    EXPECT_THROW(exactMultinomialPValue(std::vector<double>{1.5, -0.5}, two),
                 std::invalid_argument);
    EXPECT_THROW(goodnessOfFit(std::vector<double>{0.5, 0.5}, std::vector<int>{3, -1}),
                 std::invalid_argument);
    EXPECT_THROW(goodnessOfFit(std::vector<double>{}, std::vector<int>{}), std::invalid_argument);
}

// Larger samples, where most outcomes are passed over as negligible, against every outcome
// added up one by one from its probability written as a product.
TEST(MultinomialTest, LargerSamplesAgreeWithEveryOutcomeAddedUp)
{
    const int n = 30;
    std::vector<double> probability;
    const std::vector<std::vector<int>> all = outcomesOf(n, 4);
    for (const std::vector<int>& y : all) {
        double p = 1;
        int placed = 0;
        for (std::size_t c = 0; c < 4; ++c)
            for (int i = 1; i <= y[c]; ++i)
                p = p * ++placed / i * ticketClasses[c];
        probability.push_back(p);
    }
    for (const std::vector<int>& observed : std::vector<std::vector<int>>{
             {13, 12, 4, 1}, {10, 10, 5, 5}, {20, 5, 5, 0}, {0, 0, 30, 0}, {0, 0, 0, 30}}) {
        double limit = 0;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == observed)
                limit = probability[i] * (1 + exactTestTieTolerance);
        double p = 0;
        for (double q : probability)
            if (q <= limit)
                p += q;
        EXPECT_NEAR(exactMultinomialPValue(ticketClasses, observed) / p, 1, 1e-11)
            << ::testing::PrintToString(observed) << " " << p;
    }
}

// The largest sample the check tests exactly, against values from a separate enumeration of
// all 2 731 135 outcomes without any passing over.
TEST(MultinomialTest, TheLargestExactSampleAgreesWithAFullEnumeration)
{
    const struct
    {
        std::vector<int> observed;
        double p;
    } cases[] = {
        {{108, 105, 34, 5}, 1}, // the most likely outcome
        {{100, 100, 40, 12}, 0.020607088766452297},
        {{120, 100, 30, 2}, 0.3047698761940214},
        {{95, 110, 35, 12}, 0.019637251330956767},
        {{110, 110, 32, 0}, 0.0690164056047411},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(exactMultinomialPValue(ticketClasses, c.observed) / c.p, 1, 1e-9)
            << ::testing::PrintToString(c.observed);
    const std::vector<double> fair = {0.25, 0.25, 0.25, 0.25};
    EXPECT_NEAR(exactMultinomialPValue(fair, std::vector<int>{63, 63, 63, 63}), 1, 1e-12);
    // 0.0198^252 is far below the smallest double.
    EXPECT_EQ(exactMultinomialPValue(ticketClasses, std::vector<int>{0, 0, 0, 252}), 0);
}

TEST(MultinomialTest, ChiSquareOnlyWhereEveryExpectedCountIsAtLeastFive)
{
    const struct
    {
        std::vector<double> chances;
        std::vector<int> observed;
        FitTest test;
    } cases[] = {
        {ticketClasses, {0, 0, 0, 0}, FitTest::none},
        // 252 draws expect 4.985 draws of three or more matches, 253 expect 5.005.
        {ticketClasses, {108, 105, 34, 5}, FitTest::exact},
        {ticketClasses, {108, 105, 35, 5}, FitTest::chiSquare},
        {{0.5, 0.5}, {5, 4}, FitTest::exact},
        {{0.5, 0.5}, {5, 5}, FitTest::chiSquare}, // exactly 5 expected
        {{0.5, 0.5, 0}, {50, 50, 0}, FitTest::exact},
        {{1}, {100}, FitTest::exact},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.observed));
        const FitResult fit = goodnessOfFit(c.chances, c.observed);
        EXPECT_EQ(fit.test, c.test);
        EXPECT_EQ(fit.chiSquare.has_value(), c.test == FitTest::chiSquare);
        EXPECT_EQ(fit.pValue.has_value(), c.test != FitTest::none);
        if (c.test == FitTest::exact) {
            EXPECT_EQ(fit.pValue, exactMultinomialPValue(c.chances, c.observed));
        }
        if (c.test == FitTest::chiSquare) {
            EXPECT_EQ(fit.chiSquare->degreesOfFreedom, static_cast<int>(c.chances.size()) - 1);
        }
    }

    // A fair coin, 7 against 3: (2^2 / 5) x 2 = 1.6 with one degree of freedom, whose tail is
    // erfc(sqrt(0.8)).
    const FitResult coin = goodnessOfFit(std::vector<double>{0.5, 0.5}, std::vector<int>{7, 3});
    EXPECT_EQ(coin.chiSquare, (ChiSquareStatistic{1.6, 1}));
    EXPECT_NEAR(*coin.pValue, std::erfc(std::sqrt(0.8)), 1e-15);
}

// The check's classes are those written out above, and over more than 500 draws (the built-in
// history twice over) it gives chi-square's figures for them.
TEST(MultinomialTest, TheTicketCheckTestsTheClassesWrittenHere)
{
    const std::array<double, 4> chances = classChances();
    for (std::size_t c = 0; c < 4; ++c)
        EXPECT_NEAR(chances[c], ticketClasses[c], 1e-15) << c;
    std::vector<Draw> twice;
    for (int round = 0; round < 2; ++round)
        for (int week = 0; week < builtInHistory().drawCount(); ++week)
            twice.push_back(builtInHistory().drawAt(week));
    const DrawHistory history(twice);
    for (const Draw& ticket : {makeDraw({10, 16, 27, 30, 37, 47}), makeDraw({1, 2, 3, 4, 5, 6}),
                               makeDraw({7, 14, 21, 28, 35, 42})}) {
        const TicketCheck check = checkTicket(history, ticket);
        const std::vector<int> observed = {check.matches[0], check.matches[1], check.matches[2],
                                           check.matches[3] + check.matches[4] + check.matches[5] +
                                               check.matches[6]};
        const FitResult fit = goodnessOfFit(ticketClasses, observed);
        ASSERT_EQ(check.fit.test, FitTest::chiSquare);
        EXPECT_NEAR(check.fit.chiSquare->value, fit.chiSquare->value, 1e-12 * fit.chiSquare->value);
        EXPECT_EQ(check.fit.chiSquare->degreesOfFreedom, 3);
        EXPECT_NEAR(*check.fit.pValue, *fit.pValue, 1e-9 * *fit.pValue);
    }
}

TEST(MultinomialTest, UpperTailMatchesTheTablesOfChiSquare)
{
    // Critical values from the standard tables: P(X >= x) for d degrees of freedom.
    const struct
    {
        double x;
        int degrees;
        double tail;
    } table[] = {
        {3.841, 1, 0.05},   {6.635, 1, 0.01},  {5.991, 2, 0.05},  {9.210, 2, 0.01},
        {7.815, 3, 0.05},   {11.345, 3, 0.01}, {0.584, 3, 0.90},  {2.366, 3, 0.50},
        {16.266, 3, 0.001}, {9.488, 4, 0.05},  {11.070, 5, 0.05},
    };
    for (const auto& row : table)
        EXPECT_NEAR(chiSquareUpperTail(row.x, row.degrees), row.tail, row.tail * 2e-3)
            << row.x << " with " << row.degrees;
    EXPECT_EQ(chiSquareUpperTail(0, 3), 1.0);
}

TEST(MultinomialTest, SmallPValuesAreWrittenInScientificForm)
{
    const struct
    {
        double p;
        const char* text;
    } cases[] = {
        {1, "1.0000"},      {0.5, "0.5000"},         {0.019783, "0.0198"}, {0.12345, "0.1235"},
        {0.0001, "0.0001"}, {0.00009999, "1.0e-04"}, {2e-5, "2.0e-05"},    {8.8e-6, "8.8e-06"},
        {1e-6, "1.0e-06"},  {1e-10, "1.0e-10"},      {1e-300, "1.0e-300"}, {0, "0.0e+00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pValueText(c.p), c.text) << c.p;
}

} // namespace
} // namespace lotto
