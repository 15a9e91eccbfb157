#pragma once

#include "data/draw.h"
#include "data/draw_history.h"
#include "exact_multinomial.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lotto {

// One draw that shared four or more numbers with the ticket.
struct TicketHit
{
    int week = 0; // archive index
    Draw draw;
    int matched = 0;
};

// How a ticket of six numbers would have done against the draws of a history: how many draws
// matched k = 0..6 of its numbers, next to what a fair draw gives on average, and how far the
// two lie apart, tested over the classes 0, 1, 2 and 3..6 matches (the exact multinomial test
// up to ticketCheckExactDraws draws, Pearson's chi-square beyond, nothing without a draw).
struct TicketCheck
{
    Draw ticket;
    long long firstWeek = 0; // the archive index of the first Saturday counted, perhaps beyond
                             // the history
    int draws = 0;           // weeks with a draw; weeks without one are left out
    std::array<int, 7> matches{};
    std::array<double, 7> expected{};
    FitResult fit;
    std::vector<TicketHit> hits; // in date order
};

// The classes of the test: 0, 1, 2, and 3 or more matches together, since the higher classes
// are far too rare on their own for any test of a history's length to tell them apart.
inline constexpr int ticketCheckClasses = 4;
// A hit is a draw with at least this many of the ticket's numbers.
inline constexpr int ticketHitMatches = 4;
// The largest sample the check tests exactly. Chi-square would be sound from 253 draws on, where
// the rarest class first expects 5, but there it still strays far from the exact p (0.0038
// against 0.0148 for the classes 107, 103, 30, 13); the exact test costs about 5 ms at 252
// draws and grows as the cube of the sample, and at 500 draws its slowest outcomes keep the
// whole check within its 50 ms.
inline constexpr int ticketCheckExactDraws = 500;

// Why `numbers` is no ticket (six different numbers from 1 to 48), or nothing when it is one.
std::optional<std::string> ticketProblem(std::span<const int> numbers);

// The chance that a fair draw of six from 48 shares exactly k (0..6) numbers with a ticket:
// C(6,k) C(42,6-k) / C(48,6).
double matchProbability(int k);

// The chances of the test's classes, from matchProbability, and a check's counts in them.
std::array<double, ticketCheckClasses> classChances();
std::array<int, ticketCheckClasses> classCounts(const TicketCheck& check);
// The check's test of counts in its classes: none without a draw, exact up to
// ticketCheckExactDraws draws, chi-square with 3 degrees of freedom beyond.
FitResult ticketCheckFit(const std::array<int, ticketCheckClasses>& counts);

// The ticket (six different numbers 1..48) against every draw from archive index `firstWeek`
// on.
TicketCheck checkTicket(const DrawHistory& history, const Draw& ticket, long long firstWeek = 0);

// The check as a report for people: the ticket and the number of draws (since the Saturday of
// `firstWeek` when it is above 0), a table of the matches with what a fair draw gives, the test
// and its outcome, and the draws with 4 or more matches.
std::string ticketCheckText(const TicketCheck& check);
// The same as one JSON object: ticket, firstSaturday, savedDrawsRead, draws, matches, expected,
// test ("exact", "chi-square", or null without a draw), chiSquare and degreesOfFreedom (null
// unless chi-square), pValue (null without a draw) and hits, in that order, the real numbers in
// the shortest form that reads back as the same double. `savedDrawsRead` says whether the
// saved draws were read, or the history is the built-in one alone because they could not be.
std::string ticketCheckJson(const TicketCheck& check, bool savedDrawsRead);

} // namespace lotto
