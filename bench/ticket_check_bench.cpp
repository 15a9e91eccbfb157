// The ticket back-test over the history the program ships with and over the longest history the
// calendar can date (goal: at most 5 ms), and its test of fit: chi-square over the longest
// history, and the exact test at the largest sample it is used for (goal: at most 50 ms).

#include "core/exact_multinomial.h"
#include "core/ticket_check_analysis.h"
#include "paint_bench_support.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace lotto {
namespace {

void ticketCheck(benchmark::State& state, HistorySize size)
{
    const DrawHistory history = historyOfSize(size);
    Draw ticket;
    ticket.numbers = {3, 11, 19, 27, 35, 42};
    for (auto _ : state) {
        TicketCheck result = checkTicket(history, ticket);
        benchmark::DoNotOptimize(result);
    }
    state.counters["draws"] = history.drawCount();
}

BENCHMARK_CAPTURE(ticketCheck, builtIn, HistorySize::builtIn)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ticketCheck, largest, HistorySize::largest)->Unit(benchmark::kMicrosecond);

// The largest sample the check tests exactly.
int largestExactSample()
{
    return ticketCheckExactDraws;
}

// The whole check in-process, its test of fit and its report included, over the last
// `draws` draws of the longest history (all of it with 0).
void testedTicketCheck(benchmark::State& state, int draws, FitTest expected)
{
    const DrawHistory history = historyOfSize(HistorySize::largest);
    const int firstWeek = draws > 0 ? history.drawCount() - draws : 0;
    Draw ticket;
    ticket.numbers = {3, 11, 19, 27, 35, 42};
    for (auto _ : state) {
        const TicketCheck check = checkTicket(history, ticket, firstWeek);
        if (check.fit.test != expected) {
            state.SkipWithError("the sample is tested the other way");
            break;
        }
        std::string text = ticketCheckText(check);
        benchmark::DoNotOptimize(text);
    }
    state.counters["draws"] = history.drawCount() - firstWeek;
}

void exactTicketCheck(benchmark::State& state)
{
    testedTicketCheck(state, largestExactSample(), FitTest::exact);
}

void chiSquareTicketCheck(benchmark::State& state)
{
    testedTicketCheck(state, 0, FitTest::chiSquare);
}

BENCHMARK(exactTicketCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(chiSquareTicketCheck)->Unit(benchmark::kMicrosecond);

// The exact test alone at its largest sample: at the most likely outcome, where every outcome
// that matters is added; at p = 0.0001; and far out in the tail (p = 3e-72), where the fewest
// outcomes can be passed over and the test is slowest.
void exactTest(benchmark::State& state, std::vector<int> observed)
{
    const std::array<double, ticketCheckClasses> chances = classChances();
    for (auto _ : state) {
        double p = exactMultinomialPValue(chances, observed);
        benchmark::DoNotOptimize(p);
    }
    state.counters["draws"] = largestExactSample();
}

BENCHMARK_CAPTURE(exactTest, mostLikely, std::vector<int>{214, 208, 68, 10})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exactTest, tail, std::vector<int>{198, 198, 79, 25})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exactTest, farTail, std::vector<int>{138, 138, 138, 86})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lotto
