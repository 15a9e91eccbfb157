#include "ticket_check_analysis.h"

#include <algorithm>
#include <cmath>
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

} // namespace lotto
