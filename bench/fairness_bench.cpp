// The fairness report in-process: over the history the program ships with and over the longest
// history the calendar can date, its text, the numerical law of the pairs alone, and the
// simulation of the pairs over 10 000 fair histories on every core. The goal of the command as
// a whole process is checked by fairness_goals.sh.

#include "core/fairness_analysis.h"
#include "core/fairness_laws.h"
#include "paint_bench_support.h"

#include <benchmark/benchmark.h>
#include <string>

namespace lotto {
namespace {

void fairness(benchmark::State& state, HistorySize size)
{
    const DrawHistory history = historyOfSize(size);
    for (auto _ : state) {
        const FairnessReport report = fairnessReport(history, 0, history.drawCount());
        std::string text = fairnessText(report);
        benchmark::DoNotOptimize(text);
    }
    state.counters["weeks"] = history.drawCount();
}

BENCHMARK_CAPTURE(fairness, builtIn, HistorySize::builtIn)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fairness, largest, HistorySize::largest)->Unit(benchmark::kMicrosecond);

void pairLaw(benchmark::State& state)
{
    const PairStatisticLaw law = pairStatisticLaw({});
    for (auto _ : state) {
        double p = pairStatisticUpperTail(1150, law);
        benchmark::DoNotOptimize(p);
    }
}

BENCHMARK(pairLaw)->Unit(benchmark::kMicrosecond);

void simulatedPairs(benchmark::State& state)
{
    const DrawHistory history = historyOfSize(HistorySize::largest);
    const FairnessReport report = fairnessReport(history, 0, history.drawCount());
    for (auto _ : state) {
        FairnessReport simulated = report;
        simulatePairs(simulated, fairnessSimulatedHistories, defaultFairnessSeed);
        benchmark::DoNotOptimize(simulated);
    }
}

BENCHMARK(simulatedPairs)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace lotto
