// The ticket back-test over the history the program ships with and over the longest history the
// calendar can date (goal: at most 5 ms).

#include "core/ticket_check_analysis.h"
#include "paint_bench_support.h"

#include <benchmark/benchmark.h>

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

} // namespace
} // namespace lotto
