/*
 * Compares one ticket with the archive's draws and tests how well its match counts fit chance.
 * checkTicket tallies the matches draw by draw, derives the expected counts from matchProbability
 * and hands the tallies, grouped into classes, to ticketCheckFit. ticketCheckText and
 * ticketCheckJson only format the finished TicketCheck. ticketProblem has to be asked first, since
 * checkTicket takes the ticket's numbers as they are.
 */
#include "ticket_check_analysis.h"

#include "data/draw_calendar.h"
#include "text_format.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace lotto {

namespace {

double binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    double value = 1;
    // Multiplying before dividing makes each step end on a whole number, itself a binomial
    // coefficient: for n 6 and k 2 the value goes 1 * 5 / 1 = 5, then 5 * 6 / 2 = 15. Dividing
    // first would bring in fractions and rounding.
    for (int i = 1; i <= k; ++i)
        value = value * (n - k + i) / i;
    return value;
}

// The ticket's numbers have to be distinct: a repeated one would count twice, and the result
// serves as an index into the match counts.
int matchesOf(const Draw& draw, const Draw& ticket)
{
    int matched = 0;
    for (int number : ticket.numbers)
        if (draw.contains(number))
            ++matched;
    return matched;
}

// Shortest text that reads back as the same double.
std::string real(double value)
{
    char text[64];
    // to_chars ignores the locale, so the JSON keeps its decimal point everywhere.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string matchTable(const TicketCheck& check)
{
    // The widths 7, 10 and 11 below match the columns of this header.
    std::string text = "matched     draws   expected\n";
    for (int k = 0; k <= numbersPerDraw; ++k)
        text += numberText(k, 7) + numberText(check.matches[static_cast<std::size_t>(k)], 10) +
                fixedText(check.expected[static_cast<std::size_t>(k)], 11, 2) + "\n";
    return text;
}

// The class of the test that k matches fall into.
std::size_t classOf(int k)
{
    // Chances and counts are both grouped through here, which keeps their classes lined up for the
    // test.
    return static_cast<std::size_t>(std::min(k, ticketCheckClasses - 1));
}

// Which test the sample allowed, and what it gave.
std::string testLines(const FitResult& fit)
{
    // The optionals are read without a check, so a FitResult that names a test has to carry its
    // pValue, and for the chi-square test its chiSquare too.
    switch (fit.test) {
    case FitTest::none:
        break;
    case FitTest::exact:
        return "Exact multinomial test, 3 to 6 matches as one class:\n  p-value " +
               pValueText(*fit.pValue) + " (exact up to " + std::to_string(ticketCheckExactDraws) +
               " draws)\n";
    case FitTest::chiSquare:
        return "Chi-square test, 3 to 6 matches as one class:\n  chi-square " +
               fixedText(fit.chiSquare->value, 1, 3) + " with " +
               std::to_string(fit.chiSquare->degreesOfFreedom) + " degrees of freedom, p-value " +
               pValueText(*fit.pValue) + "\n";
    }
    return "No draw to test.\n";
}

std::string hitLines(const TicketCheck& check)
{
    // The 4 is written out in both texts, so it has to change together with ticketHitMatches.
    std::string text = check.hits.empty() ? "\nNo draw matched 4 or more numbers.\n"
                                          : "\nDraws with 4 or more matches:\n";
    for (const TicketHit& hit : check.hits)
        text += "  " + DrawCalendar::drawIsoDate(hit.week) + "  " +
                numbersText(hit.draw.numbers, " ") + "  (" + std::to_string(hit.matched) +
                " matched)\n";
    return text;
}

} // namespace

std::optional<std::string> ticketProblem(std::span<const int> numbers)
{
    if (numbers.size() != numbersPerDraw)
        return "a ticket has six numbers, not " + std::to_string(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < lowestNumber || numbers[i] > highestNumber)
            return "the number " + std::to_string(numbers[i]) + " is not from 1 to 48";
        // Comparing with the earlier numbers alone is enough, as a pair is found at its second
        // member.
        for (std::size_t j = 0; j < i; ++j)
            if (numbers[j] == numbers[i])
                return "the number " + std::to_string(numbers[i]) + " appears twice";
    }
    return std::nullopt;
}

double matchProbability(int k)
{
    const int others = highestNumber - numbersPerDraw;
    // The ways to match k of the ticket's six numbers and take the rest from the other 42, over
    // all 12271512 possible draws: for k = 3 that is 20 * 11480 / 12271512, about 0.0187.
    return binomial(numbersPerDraw, k) * binomial(others, numbersPerDraw - k) /
           binomial(highestNumber, numbersPerDraw);
}

std::array<double, ticketCheckClasses> classChances()
{
    std::array<double, ticketCheckClasses> chances{};
    for (int k = 0; k <= numbersPerDraw; ++k)
        chances[classOf(k)] += matchProbability(k);
    return chances;
}

std::array<int, ticketCheckClasses> classCounts(const TicketCheck& check)
{
    std::array<int, ticketCheckClasses> counts{};
    for (int k = 0; k <= numbersPerDraw; ++k)
        counts[classOf(k)] += check.matches[static_cast<std::size_t>(k)];
    return counts;
}

FitResult ticketCheckFit(const std::array<int, ticketCheckClasses>& counts)
{
    const int draws = std::accumulate(counts.begin(), counts.end(), 0);
    // An empty sample takes this way too, as it gives the exact test nothing to work on.
    if (draws == 0 || draws > ticketCheckExactDraws)
        return goodnessOfFit(classChances(), counts);
    return {FitTest::exact, std::nullopt, exactMultinomialPValue(classChances(), counts)};
}

TicketCheck checkTicket(const DrawHistory& history, const Draw& ticket, long long firstWeek)
{
    TicketCheck result;
    result.ticket = ticket;
    // A start past the last week leaves the loop unrun and every count at 0. The wide index lets
    // such a start be any size, since the cast to int below sees only weeks under drawCount.
    result.firstWeek = std::max(firstWeek, 0LL);
    for (long long week = result.firstWeek; week < history.drawCount(); ++week) {
        const Draw& draw = history.drawAt(static_cast<int>(week));
        // A week without a draw is left out altogether; counted, it would pass for a draw with 0
        // matches and raise the expected counts as well.
        if (draw.isEmpty())
            continue;
        ++result.draws;
        const int matched = matchesOf(draw, ticket);
        ++result.matches[static_cast<std::size_t>(matched)];
        if (matched >= ticketHitMatches)
            result.hits.push_back({static_cast<int>(week), draw, matched});
    }
    // This needs the final draw count, so it has to follow the loop: 1000 draws give about 427.5
    // expected without a match.
    for (int k = 0; k <= numbersPerDraw; ++k)
        result.expected[static_cast<std::size_t>(k)] = matchProbability(k) * result.draws;
    result.fit = ticketCheckFit(classCounts(result));
    return result;
}

std::string ticketCheckText(const TicketCheck& check)
{
    std::string text = "Ticket " + numbersText(check.ticket.numbers, " ") + " against " +
                       std::to_string(check.draws) + (check.draws == 1 ? " draw" : " draws");
    // Week 0 means the whole archive and gets no date here, while the JSON names the first
    // Saturday even then.
    if (check.firstWeek > 0)
        text += " since " + DrawCalendar::drawIsoDate(check.firstWeek);
    return text + "\n\n" + matchTable(check) + "\n" + testLines(check.fit) + hitLines(check);
}

std::string ticketCheckJson(const TicketCheck& check, bool savedDrawsRead)
{
    std::string matches, expected, hits;
    for (int k = 0; k <= numbersPerDraw; ++k) {
        const char* separator = k == 0 ? "" : ", ";
        matches += separator + std::to_string(check.matches[static_cast<std::size_t>(k)]);
        expected += separator + real(check.expected[static_cast<std::size_t>(k)]);
    }
    for (const TicketHit& hit : check.hits)
        hits += std::string(hits.empty() ? "\n" : ",\n") + "    {\"date\": \"" +
                DrawCalendar::drawIsoDate(hit.week) + "\", \"numbers\": [" +
                numbersText(hit.draw.numbers, ", ") +
                "], \"matched\": " + std::to_string(hit.matched) + "}";
    const FitResult& fit = check.fit;
    const std::string test = fit.test == FitTest::exact       ? "\"exact\""
                             : fit.test == FitTest::chiSquare ? "\"chi-square\""
                                                              : "null";
    // Absent figures become null: after an exact test chiSquare and degreesOfFreedom are null and
    // pValue is a number. Without hits the array closes at once as [].
    return "{\n  \"ticket\": [" + numbersText(check.ticket.numbers, ", ") +
           "],\n  \"firstSaturday\": \"" + DrawCalendar::drawIsoDate(check.firstWeek) +
           "\",\n  \"savedDrawsRead\": " + (savedDrawsRead ? "true" : "false") +
           ",\n  \"draws\": " + std::to_string(check.draws) + ",\n  \"matches\": [" + matches +
           "],\n  \"expected\": [" + expected + "],\n  \"test\": " + test +
           ",\n  \"chiSquare\": " + (fit.chiSquare ? real(fit.chiSquare->value) : "null") +
           ",\n  \"degreesOfFreedom\": " +
           (fit.chiSquare ? std::to_string(fit.chiSquare->degreesOfFreedom) : "null") +
           ",\n  \"pValue\": " + (fit.pValue ? real(*fit.pValue) : "null") + ",\n  \"hits\": [" +
           (hits.empty() ? "" : hits + "\n  ") + "]\n}\n";
}

} // namespace lotto
