#pragma once

#include "data/draw.h"
#include "data/draw_history.h"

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
// two lie apart (Pearson's chi-square with the classes 0, 1, 2 and 3..6 matches).
struct TicketCheck
{
    int draws = 0; // weeks with a draw; weeks without one are left out
    std::array<int, 7> matches{};
    std::array<double, 7> expected{};
    double chiSquare = 0;
    int degreesOfFreedom = 3;
    double pValue = 1;
    std::vector<TicketHit> hits; // in date order
};

// The classes of the chi-square statistic: 0, 1, 2, and 3 or more matches together, since the
// higher classes are far too rare on their own for the statistic to mean anything.
inline constexpr int ticketCheckClasses = 4;
// A hit is a draw with at least this many of the ticket's numbers.
inline constexpr int ticketHitMatches = 4;

// Why `numbers` is no ticket (six different numbers from 1 to 48), or nothing when it is one.
std::optional<std::string> ticketProblem(std::span<const int> numbers);

// The chance that a fair draw of six from 48 shares exactly k (0..6) numbers with a ticket:
// C(6,k) C(42,6-k) / C(48,6).
double matchProbability(int k);

// The probability that a chi-square variable with `degrees` (>= 1) degrees of freedom is at
// least x, the upper tail.
double chiSquareUpperTail(double x, int degrees);

// The ticket (six different numbers 1..48) against every draw from archive index `firstWeek`
// on.
TicketCheck checkTicket(const DrawHistory& history, const Draw& ticket, int firstWeek = 0);

// The check as a report for people: the ticket and the number of draws (since the Saturday of
// draw index `sinceWeek` when it is above 0), a table of the matches with what a fair draw
// gives, the statistic, and the draws with 4 or more matches.
std::string ticketCheckText(const TicketCheck& check, const Draw& ticket, long long sinceWeek = 0);
// The same as one JSON object: draws, matches, expected, chiSquare, pValue and hits, in that
// order, the real numbers in the shortest form that reads back as the same double.
std::string ticketCheckJson(const TicketCheck& check);

} // namespace lotto
