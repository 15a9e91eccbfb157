// The 'OVERDUE' Chart's whole paint (scores, scale and bars) on a window surface, beside the
// same primitives drawn straight with QPainter, and its computation alone.
#include "paint_bench_support.h"
#include "windows/overdue_chart_window.h"

namespace lotto {
namespace {

constexpr BenchedWindow overdueChart{"OverdueChart", ViewKind::overdueChart};

[[maybe_unused]] const bool registered =
    registerPaintBenchmarks(overdueChart) &&
    registerAnalysisBenchmark<[](const DrawHistory& history, const SessionState&) {
        return analyseOverdue(history);
    }>(overdueChart);

} // namespace
} // namespace lotto
