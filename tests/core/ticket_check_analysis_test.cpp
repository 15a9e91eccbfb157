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
    const std::set<int> drawn(draw.numbers.begin(), draw.numbers.end());
    int matched = 0;
    for (int number : ticket.numbers)
        matched += static_cast<int>(drawn.count(number));
    return matched;
}

TEST(TicketCheckAnalysis, CountsMatchesAndHitsAsABruteForceCountDoes)
{
    for (int firstWeek : {0, 4, 10, 11}) {
        SCOPED_TRACE(firstWeek);
        const TicketCheck check = checkTicket(DrawHistory(fixture), ticket, firstWeek);
        std::array<int, 7> matches{};
        std::vector<int> hitWeeks;
        int draws = 0;
        for (int week = firstWeek; week < static_cast<int>(fixture.size()); ++week) {
            if (fixture[static_cast<std::size_t>(week)] == Draw{})
                continue;
            ++draws;
            const int matched = bruteForceMatches(fixture[static_cast<std::size_t>(week)]);
            ++matches[static_cast<std::size_t>(matched)];
            if (matched >= 4)
                hitWeeks.push_back(week);
        }
        EXPECT_EQ(check.draws, draws);
        EXPECT_EQ(check.matches, matches);
        std::vector<int> weeks;
        for (const TicketHit& hit : check.hits) {
            weeks.push_back(hit.week);
            EXPECT_EQ(hit.draw, fixture[static_cast<std::size_t>(hit.week)]);
            EXPECT_EQ(hit.matched, bruteForceMatches(hit.draw));
        }
        EXPECT_EQ(weeks, hitWeeks);
    }
    // The whole fixture: two empty weeks left out, one draw for each of 0..6 matches and more.
    const TicketCheck all = checkTicket(DrawHistory(fixture), ticket);
    EXPECT_EQ(all.draws, 9);
    EXPECT_EQ(all.matches, (std::array<int, 7>{2, 1, 2, 1, 1, 1, 1}));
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
    for (int a = 1; a <= 43; ++a)
        for (int b = a + 1; b <= 44; ++b)
            for (int c = b + 1; c <= 45; ++c)
                for (int d = c + 1; d <= 46; ++d)
                    for (int e = d + 1; e <= 47; ++e)
                        for (int f = e + 1; f <= 48; ++f) {
                            ++counts[static_cast<std::size_t>(inTicket(a) + inTicket(b) +
                                                              inTicket(c) + inTicket(d) +
                                                              inTicket(e) + inTicket(f))];
                            ++total;
                        }
    ASSERT_EQ(total, 12271512);
    for (int k = 0; k <= 6; ++k)
        EXPECT_NEAR(matchProbability(k),
                    static_cast<double>(counts[static_cast<std::size_t>(k)]) / total, 1e-15)
            << k;
    EXPECT_EQ(counts[6], 1);
}

TEST(TicketCheckAnalysis, ExpectedCountsSumToTheDrawsAndFeedTheChiSquare)
{
    const TicketCheck check = checkTicket(DrawHistory(fixture), ticket);
    EXPECT_NEAR(std::accumulate(check.expected.begin(), check.expected.end(), 0.0), 9.0, 1e-12);
    EXPECT_NEAR(check.expected[0], 9 * 5245786.0 / 12271512, 1e-12);

    // Pearson's statistic over the classes 0, 1, 2 and 3..6, worked by hand from the counts.
    const std::array<double, 4> observed{2, 1, 2, 4};
    const std::array<double, 4> expected{check.expected[0], check.expected[1], check.expected[2],
                                         check.expected[3] + check.expected[4] + check.expected[5] +
                                             check.expected[6]};
    double chiSquare = 0;
    for (std::size_t i = 0; i < 4; ++i)
        chiSquare += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
    EXPECT_NEAR(check.chiSquare, chiSquare, 1e-9);
    EXPECT_EQ(check.degreesOfFreedom, 3);
    EXPECT_NEAR(check.pValue, chiSquareUpperTail(chiSquare, 3), 1e-15);
    EXPECT_LT(check.pValue, 1e-6); // four draws with three or more matches out of nine
}

TEST(TicketCheckAnalysis, UpperTailMatchesTheTablesOfChiSquare)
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

TEST(TicketCheckAnalysis, NoDrawsGiveNoStatistic)
{
    const TicketCheck none = checkTicket(DrawHistory(fixture), ticket, 11);
    EXPECT_EQ(none.draws, 0);
    EXPECT_EQ(none.expected, (std::array<double, 7>{}));
    EXPECT_EQ(none.chiSquare, 0);
    EXPECT_EQ(none.pValue, 1);
}

TEST(TicketCheckAnalysis, ReportsAsTextAndJson)
{
    // The latest built-in draw as the ticket: it matches itself, and one draw in 1991 by four.
    const Draw latest = makeDraw({10, 16, 27, 30, 37, 47});
    const TicketCheck check = checkTicket(builtInHistory(), latest);
    EXPECT_EQ(ticketCheckText(check, latest),
              "Ticket 10 16 27 30 37 47 against 354 draws\n"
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
              "chi-square 2.946 with 3 degrees of freedom (3 to 6 matches as one class), p-value "
              "0.4000\n"
              "\n"
              "Draws with 4 or more matches:\n"
              "  1991-08-03  5 10 16 27 30 48  (4 matched)\n"
              "  1997-02-22  10 16 27 30 37 47  (6 matched)\n");
    EXPECT_EQ(
        ticketCheckJson(check),
        "{\n"
        "  \"draws\": 354,\n"
        "  \"matches\": [164, 139, 42, 7, 1, 0, 1],\n"
        "  \"expected\": [151.32676755724967, 147.23685492056725, 48.43317596071291, "
        "6.623340302319714, 0.3725628920054839, 0.0072695198440094425, "
        "2.884730096829144e-05],\n"
        "  \"chiSquare\": 2.9459764846123515,\n"
        "  \"pValue\": 0.40002975859396345,\n"
        "  \"hits\": [\n"
        "    {\"date\": \"1991-08-03\", \"numbers\": [5, 10, 16, 27, 30, 48], \"matched\": 4},\n"
        "    {\"date\": \"1997-02-22\", \"numbers\": [10, 16, 27, 30, 37, 47], \"matched\": 6}\n"
        "  ]\n"
        "}\n");
}

TEST(TicketCheckAnalysis, ReportsOfOneDrawAndOfNone)
{
    const Draw low = makeDraw({1, 2, 3, 4, 5, 6});
    const TicketCheck one = checkTicket(builtInHistory(), low, 355);
    EXPECT_EQ(ticketCheckText(one, low, 355),
              "Ticket 1 2 3 4 5 6 against 1 draw since 1997-02-22\n"
              "\n"
              "matched     draws   expected\n"
              "      0         1       0.43\n"
              "      1         0       0.42\n"
              "      2         0       0.14\n"
              "      3         0       0.02\n"
              "      4         0       0.00\n"
              "      5         0       0.00\n"
              "      6         0       0.00\n"
              "\n"
              "chi-square 1.339 with 3 degrees of freedom (3 to 6 matches as one class), p-value "
              "0.7198\n"
              "\n"
              "No draw matched 4 or more numbers.\n");
    // A day after the last date the calendar can show still names its Saturday.
    const TicketCheck none = checkTicket(builtInHistory(), low, DrawHistory::maximumDrawCount());
    EXPECT_THAT(ticketCheckText(none, low, 5722),
                ::testing::StartsWith("Ticket 1 2 3 4 5 6 against 0 draws since 2100-01-02\n"));
    EXPECT_EQ(ticketCheckJson(none), "{\n"
                                     "  \"draws\": 0,\n"
                                     "  \"matches\": [0, 0, 0, 0, 0, 0, 0],\n"
                                     "  \"expected\": [0, 0, 0, 0, 0, 0, 0],\n"
                                     "  \"chiSquare\": 0,\n"
                                     "  \"pValue\": 1,\n"
                                     "  \"hits\": []\n"
                                     "}\n");
}

TEST(TicketCheckAnalysis, TicketsAreSixDifferentNumbersFromOneTo48)
{
    const struct
    {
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
    for (const auto& c : cases)
        EXPECT_THAT(ticketProblem(c.numbers).value_or("accepted"), HasSubstr(c.problem));
    EXPECT_EQ(ticketProblem(std::vector<int>{48, 1, 2, 3, 4, 5}), std::nullopt);
}

} // namespace
} // namespace lotto
