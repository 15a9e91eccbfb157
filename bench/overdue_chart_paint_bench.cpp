// The 'OVERDUE' Chart's whole paint (scores, scale and bars) on a window surface, beside the
// same primitives drawn straight with QPainter, and its computation alone.
#include "paint_bench_support.h"
#include "windows/overdue_chart_window.h"

namespace lotto {
namespace {

constexpr BenchedWindow overdueChart{"OverdueChart", ViewKind::overdueChart};

// The computation alone, to tell its share of the paint from the drawing's.
void analyseOnly(benchmark::State& state, OpenWindow& open)
{
    for (auto _ : state) {
        const OverdueAnalysis result = analyseOverdue(open.state.history);
        benchmark::DoNotOptimize(result);
    }
}

[[maybe_unused]] const bool registered =
    registerPaintBenchmarks(overdueChart) &&
    registerWindowBenchmark(overdueChart, "analyseOnly", analyseOnly);

} // namespace
} // namespace lotto
