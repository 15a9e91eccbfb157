/*
 * Checks one ticket against a history of weekly draws and compares the result with counts and
 * probabilities worked out here by slower, independent means. A check starts at a given week,
 * sorts the draws by how many numbers they share with the ticket, lists those with four or more,
 * and fits the counts to a fair draw's chances. For the fit, 3 to 6 matches are merged into one
 * class, which leaves four classes and one p-value. The small fixture has a known answer for each
 * week, while the built-in history supplies realistic sizes and the exact text and JSON of the
 * reports. Many figures follow from the data, so a changed fixture or built-in draw changes the
 * expected values below it.
 */
#include "core/text_format.h"
#include "core/ticket_check_analysis.h"
#include "support/draw_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <numeric>
#include <set>

namespace lotto {
namespace {

using ::testing::HasSubstr;

// A small history: empty weeks, draws stored out of order, and draws sharing 0..6 numbers with
// the ticket 5 9 17 23 31 44.
const Draw ticket = makeDraw({5, 9, 17, 23, 31, 44});
// The index is the week, so the order of the entries matters: the empty weeks are 2 and 8, and the
// hits of four or more lie at 3, 4 and 5. The number beside each draw is its matches with the
// ticket.
const std::vector<Draw> fixture = {
    makeDraw({1, 2, 3, 4, 6, 7}),       // 0
    makeDraw({44, 5, 1, 2, 3, 4}),      // 2, out of order
    Draw{},                             // no draw
    makeDraw({5, 9, 17, 23, 31, 44}),   // 6
    makeDraw({31, 23, 17, 9, 5, 48}),   // 5, out of order
    makeDraw({5, 9, 17, 23, 40, 41}),   // 4
    makeDraw({10, 11, 12, 17, 45, 46}), // 1
    makeDraw({5, 9, 17, 1, 2, 3}),      // 3
    Draw{},                             // no draw
    makeDraw({9, 44, 20, 21, 22, 24}),  // 2
    makeDraw({2, 4, 6, 8, 10, 12}),     // 0
};

// What a person would count: the intersection of two sets of numbers.
int bruteForceMatches(const Draw& draw)
{
    // The set drops the stored order, so 44 5 1 2 3 4 counts as 2 like its sorted form. The bytes
    // become ints here, the type the ticket's numbers are looked up by.
    const std::set<int> drawn(draw.numbers.begin(), draw.numbers.end());
    int matched = 0;
    for (int number : ticket.numbers)
        matched += static_cast<int>(drawn.count(number));
    // An empty week would give 0 here, because its six zeros collapse to one 0 that is not on the
    // ticket. Callers therefore have to leave such weeks out before counting.
    return matched;
}

TEST(TicketCheckAnalysis, CountsMatchesAndHitsAsABruteForceCountDoes)
{
    // Start 0 takes the whole fixture. Start 4 leaves six draws and drops the six-match at week 3,
    // 10 leaves the last draw alone, and 11 is one past the end, where the loop below does not run
    // and all the expected counts stay zero.
    for (int firstWeek : {0, 4, 10, 11}) {
        SCOPED_TRACE(firstWeek);
        const TicketCheck check = checkTicket(DrawHistory(fixture), ticket, firstWeek);
        std::array<int, 7> matches{};
        std::vector<int> hitWeeks;
        int draws = 0;
        for (int week = firstWeek; week < static_cast<int>(fixture.size()); ++week) {
            // Without this skip the two empty weeks would pass as draws with 0 matches: from week
            // 0 the count would be 11 instead of 9, and matches[0] would be 4 instead of 2.
            if (fixture[static_cast<std::size_t>(week)] == Draw{})
                continue;
            ++draws;
            const int matched = bruteForceMatches(fixture[static_cast<std::size_t>(week)]);
            ++matches[static_cast<std::size_t>(matched)];
            // Weeks are pushed in rising order, so the comparison of the two lists below also
            // fixes the order of the hits: 3, 4, 5 from week 0, and 4, 5 from week 4.
            if (matched >= 4)
                hitWeeks.push_back(week);
        }
        EXPECT_EQ(check.draws, draws);
        EXPECT_EQ(check.matches, matches);
        std::vector<int> weeks;
        for (const TicketHit& hit : check.hits) {
            weeks.push_back(hit.week);
            // A hit's week is an index into the whole history, not an offset from firstWeek. From
            // start 4 the first hit still has week 4, and its draw must be the one stored there.
            EXPECT_EQ(hit.draw, fixture[static_cast<std::size_t>(hit.week)]);
            EXPECT_EQ(hit.matched, bruteForceMatches(hit.draw));
        }
        EXPECT_EQ(weeks, hitWeeks);
    }
    // The whole fixture: two empty weeks left out, one draw for each of 0..6 matches and more.
    const TicketCheck all = checkTicket(DrawHistory(fixture), ticket);
    EXPECT_EQ(all.draws, 9);
    EXPECT_EQ(all.matches, (std::array<int, 7>{2, 1, 2, 1, 1, 1, 1}));
    // An ASSERT, because the lines below index into hits and must not run on an empty list.
    ASSERT_EQ(all.hits.size(), 3u);
    EXPECT_EQ(all.hits[0].week, 3);
    EXPECT_EQ(all.hits[0].matched, 6);
}

// Every one of the C(48,6) possible draws, counted by how many numbers it shares with a ticket:
// the fair draw's chances, without the formula.
TEST(TicketCheckAnalysis, MatchChancesAreThoseOfEveryPossibleDraw)
{
    std::array<long long, 7> counts{};
    long long total = 0;
    const auto inTicket = [](int n) {
        return n == 5 || n == 9 || n == 17 || n == 23 || n == 31 || n == 44;
    };
    // Each number starts just above the one before it, so each set of six is visited once, in
    // rising order. The upper bounds leave room for the rest: a stops at 43 because 44 to 48 are
    // still needed for b to f.
    for (int a = 1; a <= 43; ++a)
        for (int b = a + 1; b <= 44; ++b)
            for (int c = b + 1; c <= 45; ++c)
                for (int d = c + 1; d <= 46; ++d)
                    for (int e = d + 1; e <= 47; ++e)
                        for (int f = e + 1; f <= 48; ++f) {
                            // The six bools add up as ints to 0..6, which is the index of the
                            // counter.
                            ++counts[static_cast<std::size_t>(inTicket(a) + inTicket(b) +
                                                              inTicket(c) + inTicket(d) +
                                                              inTicket(e) + inTicket(f))];
                            ++total;
                        }
    // C(48,6) = 12271512. A wrong loop bound shows here first, before the chances below are
    // divided by a wrong total.
    ASSERT_EQ(total, 12271512);
    for (int k = 0; k <= 6; ++k)
        EXPECT_NEAR(matchProbability(k),
                    static_cast<double>(counts[static_cast<std::size_t>(k)]) / total, 1e-15)
            << k;
    EXPECT_EQ(counts[6], 1);
}

// The exact p-value of the check's classes by enumeration: every outcome of n draws over the
// four classes, its probability written as a product, those no more likely than the observed
// one added up.
double enumeratedPValue(const std::array<int, 4>& observed)
{
    // The class chances come from the code under test, so this function checks how outcomes are
    // enumerated and added up, not the chances themselves. Those are tied to the match counts in
    // the next test.
    const std::array<double, 4> chances = classChances();
    const int n = observed[0] + observed[1] + observed[2] + observed[3];
    // The multinomial probability n!/(y0! y1! y2! y3!) times the chances' powers, built one draw
    // at a time so that no large factorial appears. For y = {2, 1, 0, 0} the factors are 1/1, 2/2
    // and 3/1, giving 3 = 3!/(2! 1!). The variable placed runs on across the classes, while i
    // starts again in each.
    const auto probability = [&chances](const std::array<int, 4>& y) {
        double p = 1;
        int placed = 0;
        for (std::size_t c = 0; c < 4; ++c)
            for (int i = 1; i <= y[c]; ++i)
                p = p * ++placed / i * chances[c];
        return p;
    };
    // The small margin keeps outcomes as likely as the observed one in the sum when rounding puts
    // them a hair above it. The observed outcome itself is counted too.
    const double limit = probability(observed) * (1 + exactTestTieTolerance);
    double p = 0;
    // Three loops suffice, as the fourth class takes what is left, which the loop conditions keep
    // at 0 or more. Nine draws give 220 outcomes, but the number grows with the cube of n, so this
    // suits small samples.
    for (int a = 0; a <= n; ++a)
        for (int b = 0; a + b <= n; ++b)
            for (int c = 0; a + b + c <= n; ++c)
                if (const double q = probability({a, b, c, n - a - b - c}); q <= limit)
                    p += q;
    return p;
}

TEST(TicketCheckAnalysis, ExpectedCountsSumToTheDrawsAndFeedTheTestOfTheirClasses)
{
    const TicketCheck check = checkTicket(DrawHistory(fixture), ticket);
    EXPECT_NEAR(std::accumulate(check.expected.begin(), check.expected.end(), 0.0), 9.0, 1e-12);
    // 5245786 is C(42,6), the draws that avoid all six ticket numbers, so nine draws expect about
    // 3.85 without a match.
    EXPECT_NEAR(check.expected[0], 9 * 5245786.0 / 12271512, 1e-12);

    // The classes 0, 1, 2 and 3..6, from the counts and chances above by hand.
    EXPECT_EQ(classCounts(check), (std::array<int, 4>{2, 1, 2, 4}));
    const std::array<double, 4> chances = classChances();
    const double expected[] = {check.expected[0], check.expected[1], check.expected[2],
                               check.expected[3] + check.expected[4] + check.expected[5] +
                                   check.expected[6]};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(chances[i] * 9, expected[i], 1e-12) << i;

    // Nine draws expect 0.18 with three or more matches: far too few for chi-square.
    EXPECT_EQ(check.fit.test, FitTest::exact);
    EXPECT_EQ(check.fit.chiSquare, std::nullopt);
    ASSERT_TRUE(check.fit.pValue);
    // The ratio is compared, not the difference: the p-value is below 0.001, and a fixed tolerance
    // would say little about its digits.
    EXPECT_NEAR(*check.fit.pValue / enumeratedPValue({2, 1, 2, 4}), 1, 1e-9);
    EXPECT_LT(*check.fit.pValue, 1e-3); // four draws with three or more matches out of nine
}

TEST(TicketCheckAnalysis, SamplesOfEverySizeGetTheirTest)
{
    // The exact test serves every history the program ships with; chi-square, sound from 253
    // draws on, is left for samples beyond 500 (below).
    const Draw ticket = makeDraw({10, 16, 27, 30, 37, 47});
    const DrawHistory history = builtInHistory();
    const struct
    {
        int draws; // the latest so many
        FitTest test;
    } cases[] = {
        {0, FitTest::none},    {1, FitTest::exact},   {2, FitTest::exact},   {10, FitTest::exact},
        {252, FitTest::exact}, {253, FitTest::exact}, {354, FitTest::exact},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draws);
        // Walks back from the end until enough draws are found. An empty week moves firstWeek but
        // adds nothing, so 354 draws reach back over 356 weeks. With 0 draws firstWeek stays one
        // past the last week. A case asking for more draws than the history holds would run below
        // index 0.
        int firstWeek = history.drawCount();
        for (int draws = 0; draws < c.draws;)
            draws += !history.drawAt(--firstWeek).isEmpty();
        // The ticket here is the local one, which hides the file's 5 9 17 23 31 44.
        const TicketCheck check = checkTicket(history, ticket, firstWeek);
        ASSERT_EQ(check.draws, c.draws);
        EXPECT_EQ(check.fit.test, c.test);
        EXPECT_EQ(check.fit, ticketCheckFit(classCounts(check)));
        // The first condition also guards the dereference, since a sample without draws has no
        // p-value. The limit of 10 keeps the enumeration short: 286 outcomes at 10 draws, over
        // seven million at 354.
        if (c.test == FitTest::exact && c.draws <= 10) {
            EXPECT_NEAR(*check.fit.pValue / enumeratedPValue(classCounts(check)), 1, 1e-9);
        }
    }
}

// The exact test serves up to 500 draws, so that one more draw without a match no longer turns
// 0.0146 (exact, 252 draws) into chi-square's 0.0038 at 253, where the exact p is 0.0148.
TEST(TicketCheckAnalysis, TheTestChangesOnlyBeyond500Draws)
{
    const struct
    {
        std::array<int, 4> counts;
        FitTest test;
        // Compared to four decimals; -1 marks a case where just the choice of test is checked.
        double p;
    } cases[] = {
        {{106, 103, 30, 13}, FitTest::exact, 0.0146},
        {{107, 103, 30, 13}, FitTest::exact, 0.0148},
        {{210, 206, 70, 14}, FitTest::exact, -1},
        {{211, 206, 70, 14}, FitTest::chiSquare, -1},
        {{0, 0, 0, 0}, FitTest::none, -1},
    };
    // The counts add up to 252, 253, 500, 501 and 0, so the third and fourth rows stand on either
    // side of the limit and differ by one draw without a match.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.counts));
        const FitResult fit = ticketCheckFit(c.counts);
        EXPECT_EQ(fit.test, c.test);
        if (c.p >= 0)
            EXPECT_EQ(pValueText(*fit.pValue), fixedText(c.p, 1, 4));
    }
    // Beyond 500 draws the rarest class expects 9.9 or more, and chi-square strays less: 0.617
    // at 501 draws against the exact 0.572 at 500 here.
    const double exact = *ticketCheckFit({210, 206, 70, 14}).pValue;
    const double chiSquare = *ticketCheckFit({211, 206, 70, 14}).pValue;
    // A wide band on purpose of the two methods: 0.617 / 0.572 is about 1.08, and an approximation
    // need not agree closely with the exact sum.
    EXPECT_NEAR(chiSquare / exact, 1, 0.35);
}

// Week 11 is the fixture's size, the first start with nothing in range. The last case, 2 to the
// 40th, needs the start week kept in more than 32 bits: its low 32 bits are all 0, so a narrowed
// value would mean week 0 and test the whole fixture.
TEST(TicketCheckAnalysis, NoDrawsGiveNoStatistic)
{
    const TicketCheck none = checkTicket(DrawHistory(fixture), ticket, 11);
    EXPECT_EQ(none.draws, 0);
    EXPECT_EQ(none.firstWeek, 11);
    EXPECT_EQ(none.expected, (std::array<double, 7>{}));
    EXPECT_EQ(none.fit.test, FitTest::none);
    EXPECT_EQ(none.fit.chiSquare, std::nullopt);
    EXPECT_EQ(none.fit.pValue, std::nullopt);
    // Far beyond any history the calendar can date.
    EXPECT_EQ(checkTicket(DrawHistory(fixture), ticket, 1LL << 40).fit.test, FitTest::none);
}

TEST(TicketCheckAnalysis, ReportsAsTextAndJson)
{
    // The latest built-in draw as the ticket: it matches itself, and one draw in 1991 by four.
    const Draw latest = makeDraw({10, 16, 27, 30, 37, 47});
    const TicketCheck check = checkTicket(builtInHistory(), latest);
    // The whole text is compared, so spacing and line ends count as well. A check from week 0 has
    // no "since" in its heading. The draws column adds up to 354, the empty weeks being left out.
    EXPECT_EQ(ticketCheckText(check), "Ticket 10 16 27 30 37 47 against 354 draws\n"
                                      "\n"
                                      "matched     draws   expected\n"
                                      "      0       164     151.33\n"
                                      "      1       139     147.24\n"
                                      "      2        42      48.43\n"
                                      "      3         7       6.62\n"
                                      "      4         1       0.37\n"
                                      "      5         0       0.01\n"
                                      "      6         1       0.00\n"
                                      "\n"
                                      "Exact multinomial test, 3 to 6 matches as one class:\n"
                                      "  p-value 0.3745 (exact up to 500 draws)\n"
                                      "\n"
                                      "Draws with 4 or more matches:\n"
                                      "  1991-08-03  5 10 16 27 30 48  (4 matched)\n"
                                      "  1997-02-22  10 16 27 30 37 47  (6 matched)\n");
    // The second argument appears as savedDrawsRead. Expected counts and the p-value carry far
    // more digits than the text report, and the chi-square fields are null because the exact test
    // was used.
    EXPECT_EQ(
        ticketCheckJson(check, true),
        "{\n"
        "  \"ticket\": [10, 16, 27, 30, 37, 47],\n"
        "  \"firstSaturday\": \"1990-05-05\",\n"
        "  \"savedDrawsRead\": true,\n"
        "  \"draws\": 354,\n"
        "  \"matches\": [164, 139, 42, 7, 1, 0, 1],\n"
        "  \"expected\": [151.32676755724967, 147.23685492056725, 48.43317596071291, "
        "6.623340302319714, 0.3725628920054839, 0.0072695198440094425, "
        "2.884730096829144e-05],\n"
        "  \"test\": \"exact\",\n"
        "  \"chiSquare\": null,\n"
        "  \"degreesOfFreedom\": null,\n"
        "  \"pValue\": 0.37450877436473984,\n"
        "  \"hits\": [\n"
        "    {\"date\": \"1991-08-03\", \"numbers\": [5, 10, 16, 27, 30, 48], \"matched\": 4},\n"
        "    {\"date\": \"1997-02-22\", \"numbers\": [10, 16, 27, 30, 37, 47], \"matched\": 6}\n"
        "  ]\n"
        "}\n");
}

TEST(TicketCheckAnalysis, ReportsOfSmallSamplesAndOfNone)
{
    // The latest draw alone, in the rarest class: the exact p is that class's chance.
    const Draw latest = makeDraw({10, 16, 27, 30, 37, 47});
    // Week 355 is the last of the built-in history. The other three classes are each likelier than
    // the observed one, so the p-value is the last class's chance alone, 0.0198.
    const TicketCheck one = checkTicket(builtInHistory(), latest, 355);
    EXPECT_EQ(ticketCheckText(one), "Ticket 10 16 27 30 37 47 against 1 draw since 1997-02-22\n"
                                    "\n"
                                    "matched     draws   expected\n"
                                    "      0         0       0.43\n"
                                    "      1         0       0.42\n"
                                    "      2         0       0.14\n"
                                    "      3         0       0.02\n"
                                    "      4         0       0.00\n"
                                    "      5         0       0.00\n"
                                    "      6         1       0.00\n"
                                    "\n"
                                    "Exact multinomial test, 3 to 6 matches as one class:\n"
                                    "  p-value 0.0198 (exact up to 500 draws)\n"
                                    "\n"
                                    "Draws with 4 or more matches:\n"
                                    "  1997-02-22  10 16 27 30 37 47  (6 matched)\n");
    EXPECT_EQ(ticketCheckJson(one, false), "{\n"
                                           "  \"ticket\": [10, 16, 27, 30, 37, 47],\n"
                                           "  \"firstSaturday\": \"1997-02-22\",\n"
                                           "  \"savedDrawsRead\": false,\n"
                                           "  \"draws\": 1,\n"
                                           "  \"matches\": [0, 0, 0, 0, 0, 0, 1],\n"
                                           "  \"expected\": [0.42747674451200474, "
                                           "0.41592331898465323, 0.13681688124495173, "
                                           "0.01871000085401049, 0.0010524375480380902, "
                                           "2.0535366790987125e-05, 8.148955075788542e-08],\n"
                                           "  \"test\": \"exact\",\n"
                                           "  \"chiSquare\": null,\n"
                                           "  \"degreesOfFreedom\": null,\n"
                                           "  \"pValue\": 0.019783055258390327,\n"
                                           "  \"hits\": [\n"
                                           "    {\"date\": \"1997-02-22\", \"numbers\": [10, 16, "
                                           "27, 30, 37, 47], \"matched\": 6}\n"
                                           "  ]\n"
                                           "}\n");

    // The built-in draws twice over, 708 draws: chi-square, at twice the statistic.
    std::vector<Draw> twice;
    // Empty weeks are copied as well but add no draws. Doubling each count and each expected count
    // doubles each term (O - E)^2 / E, so the statistic is 2 x 2.946 = 5.892. Four classes leave 3
    // degrees of freedom.
    for (int round = 0; round < 2; ++round)
        for (int week = 0; week < builtInHistory().drawCount(); ++week)
            twice.push_back(builtInHistory().drawAt(week));
    EXPECT_THAT(ticketCheckText(checkTicket(DrawHistory(twice), latest)),
                HasSubstr("Chi-square test, 3 to 6 matches as one class:\n"
                          "  chi-square 5.892 with 3 degrees of freedom, p-value 0.1170\n"));

    // Six draws in the rarest class: a p-value far below 0.0001 is written in scientific form.
    const TicketCheck six = checkTicket(DrawHistory(std::vector<Draw>(6, latest)), latest);
    // All six draws in the last class is the least likely outcome, so p is its probability alone:
    // 0.019783 to the sixth power, about 6.0e-11. Four decimals would show it as 0.0000.
    EXPECT_THAT(ticketCheckText(six), HasSubstr("  p-value 6.0e-11 (exact up to 500 draws)\n"));

    // Nothing in range: no statistic, and the Saturday named even past the last the calendar's
    // windows can show.
    const Draw low = makeDraw({1, 2, 3, 4, 5, 6});
    const TicketCheck none = checkTicket(builtInHistory(), low, 5722);
    EXPECT_EQ(ticketCheckText(none), "Ticket 1 2 3 4 5 6 against 0 draws since 2100-01-02\n"
                                     "\n"
                                     "matched     draws   expected\n"
                                     "      0         0       0.00\n"
                                     "      1         0       0.00\n"
                                     "      2         0       0.00\n"
                                     "      3         0       0.00\n"
                                     "      4         0       0.00\n"
                                     "      5         0       0.00\n"
                                     "      6         0       0.00\n"
                                     "\n"
                                     "No draw to test.\n"
                                     "\n"
                                     "No draw matched 4 or more numbers.\n");
    // With no draws the arrays keep their seven zeros and hits is an empty list, while the test
    // and its figures are null, so a reader of the JSON can tell "not tested" from a p-value of 0.
    EXPECT_EQ(ticketCheckJson(none, true), "{\n"
                                           "  \"ticket\": [1, 2, 3, 4, 5, 6],\n"
                                           "  \"firstSaturday\": \"2100-01-02\",\n"
                                           "  \"savedDrawsRead\": true,\n"
                                           "  \"draws\": 0,\n"
                                           "  \"matches\": [0, 0, 0, 0, 0, 0, 0],\n"
                                           "  \"expected\": [0, 0, 0, 0, 0, 0, 0],\n"
                                           "  \"test\": null,\n"
                                           "  \"chiSquare\": null,\n"
                                           "  \"degreesOfFreedom\": null,\n"
                                           "  \"pValue\": null,\n"
                                           "  \"hits\": []\n"
                                           "}\n");
}

TEST(TicketCheckAnalysis, TicketsAreSixDifferentNumbersFromOneTo48)
{
    const struct
    {
        // Plain ints in a vector, since a draw's six bytes could hold neither five or seven
        // numbers nor -6. The two 7s in the last case are not neighbours, so comparing adjacent
        // numbers as given would miss them.
        std::vector<int> numbers;
        const char* problem;
    } cases[] = {
        {{1, 2, 3, 4, 5}, "six numbers, not 5"},
        {{1, 2, 3, 4, 5, 6, 7}, "six numbers, not 7"},
        {{0, 2, 3, 4, 5, 6}, "0 is not from 1 to 48"},
        {{1, 2, 3, 4, 5, 49}, "49 is not from 1 to 48"},
        {{1, 2, 3, 4, 5, -6}, "-6 is not from 1 to 48"},
        {{7, 2, 3, 4, 7, 6}, "7 appears twice"},
    };
    // A ticket without a problem yields no message; "accepted" then stands in, so a wrongly
    // accepted case fails with a readable text instead of reading an empty optional.
    for (const auto& c : cases)
        EXPECT_THAT(ticketProblem(c.numbers).value_or("accepted"), HasSubstr(c.problem));
    // Both ends of the range, 1 and 48, are allowed, and the numbers need not be in rising order.
    EXPECT_EQ(ticketProblem(std::vector<int>{48, 1, 2, 3, 4, 5}), std::nullopt);
}

} // namespace
} // namespace lotto
