#include "ticket_check_analysis.h"

#include "data/draw_calendar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace lotto {

namespace {

double binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    double value = 1;
    for (int i = 1; i <= k; ++i)
        value = value * (n - k + i) / i;
    return value;
}

int matchesOf(const Draw& draw, const Draw& ticket)
{
    int matched = 0;
    for (int number : ticket.numbers)
        if (draw.contains(number))
            ++matched;
    return matched;
}

std::string numbersText(const Draw& draw, const char* separator)
{
    std::string text;
    for (int n : draw.numbers)
        text += (text.empty() ? "" : separator) + std::to_string(n);
    return text;
}

// Shortest text that reads back as the same double.
std::string real(double value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

template <typename... Values> std::string formatted(const char* format, Values... values)
{
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

std::string matchTable(const TicketCheck& check)
{
    std::string text = "matched     draws   expected\n";
    for (int k = 0; k <= numbersPerDraw; ++k)
        text += formatted("%7d %9d %10.2f\n", k, check.matches[static_cast<std::size_t>(k)],
                          check.expected[static_cast<std::size_t>(k)]);
    return text;
}

std::string hitLines(const TicketCheck& check)
{
    std::string text = check.hits.empty() ? "\nNo draw matched 4 or more numbers.\n"
                                          : "\nDraws with 4 or more matches:\n";
    for (const TicketHit& hit : check.hits)
        text += "  " + DrawCalendar::drawIsoDate(hit.week) + "  " + numbersText(hit.draw, " ") +
                "  (" + std::to_string(hit.matched) + " matched)\n";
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
        for (std::size_t j = 0; j < i; ++j)
            if (numbers[j] == numbers[i])
                return "the number " + std::to_string(numbers[i]) + " appears twice";
    }
    return std::nullopt;
}

double matchProbability(int k)
{
    const int others = highestNumber - numbersPerDraw;
    return binomial(numbersPerDraw, k) * binomial(others, numbersPerDraw - k) /
           binomial(highestNumber, numbersPerDraw);
}

// The upper tail of chi-square is the regularised upper incomplete gamma function Q(d/2, x/2).
// For whole d it has a closed form: with h = x/2, even d gives e^-h times the first d/2 terms of
// the exponential series of h; odd d gives erfc(sqrt h) plus e^-h times the terms
// h^(i-1/2) / Gamma(i+1/2) for i = 1..(d-1)/2.
double chiSquareUpperTail(double x, int degrees)
{
    if (x <= 0)
        return 1;
    const double h = x / 2;
    double sum = 0;
    if (degrees % 2 == 0) {
        double term = 1;
        for (int i = 0; i < degrees / 2; ++i) {
            sum += term;
            term *= h / (i + 1);
        }
        return std::exp(-h) * sum;
    }
    // Gamma(3/2) = sqrt(pi) / 2; each later term grows by h / (i + 1/2).
    double term = std::sqrt(h) / (std::sqrt(std::numbers::pi) / 2);
    for (int i = 1; i <= (degrees - 1) / 2; ++i) {
        sum += term;
        term *= h / (i + 0.5);
    }
    return std::erfc(std::sqrt(h)) + std::exp(-h) * sum;
}

TicketCheck checkTicket(const DrawHistory& history, const Draw& ticket, int firstWeek)
{
    TicketCheck result;
    for (int week = std::max(firstWeek, 0); week < history.drawCount(); ++week) {
        const Draw& draw = history.drawAt(week);
        if (draw.isEmpty())
            continue;
        ++result.draws;
        const int matched = matchesOf(draw, ticket);
        ++result.matches[static_cast<std::size_t>(matched)];
        if (matched >= ticketHitMatches)
            result.hits.push_back({week, draw, matched});
    }

    std::array<double, ticketCheckClasses> observed{}, expected{};
    for (int k = 0; k <= numbersPerDraw; ++k) {
        result.expected[static_cast<std::size_t>(k)] = matchProbability(k) * result.draws;
        const auto group = static_cast<std::size_t>(std::min(k, ticketCheckClasses - 1));
        observed[group] += result.matches[static_cast<std::size_t>(k)];
        expected[group] += result.expected[static_cast<std::size_t>(k)];
    }
    result.degreesOfFreedom = ticketCheckClasses - 1;
    if (result.draws > 0) {
        for (std::size_t i = 0; i < observed.size(); ++i)
            result.chiSquare +=
                (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
        result.pValue = chiSquareUpperTail(result.chiSquare, result.degreesOfFreedom);
    }
    return result;
}

std::string ticketCheckText(const TicketCheck& check, const Draw& ticket, long long sinceWeek)
{
    std::string text = "Ticket " + numbersText(ticket, " ") + " against " +
                       std::to_string(check.draws) + (check.draws == 1 ? " draw" : " draws");
    if (sinceWeek > 0)
        text += " since " + DrawCalendar::drawIsoDate(sinceWeek);
    text += "\n\n" + matchTable(check);
    text += formatted("\nchi-square %.3f with %d degrees of freedom (3 to 6 matches as one "
                      "class), p-value %.4f\n",
                      check.chiSquare, check.degreesOfFreedom, check.pValue);
    return text + hitLines(check);
}

std::string ticketCheckJson(const TicketCheck& check)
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
                numbersText(hit.draw, ", ") + "], \"matched\": " + std::to_string(hit.matched) +
                "}";
    return "{\n  \"draws\": " + std::to_string(check.draws) + ",\n  \"matches\": [" + matches +
           "],\n  \"expected\": [" + expected + "],\n  \"chiSquare\": " + real(check.chiSquare) +
           ",\n  \"pValue\": " + real(check.pValue) + ",\n  \"hits\": [" +
           (hits.empty() ? "" : hits + "\n  ") + "]\n}\n";
}

} // namespace lotto
