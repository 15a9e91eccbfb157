// The Frequency Chart's whole paint (counting every draw up to the selection, scale and drawing)
// on a window surface, beside the same primitives drawn straight with QPainter, and its
// computation alone. The chart counts up to the latest draw: 356 draws on the built-in history,
// every draw the calendar can date on the largest.
#include "core/frequency_chart_analysis.h"
#include "data/draw_history.h"
#include "paint_bench_support.h"

namespace lotto {
namespace {

constexpr BenchedWindow frequencyChart{"FrequencyChart", ViewKind::frequencyChart,
                                       [](SessionState& session, const DrawHistory& history) {
                                           session.selectedDraw = history.drawCount() - 1;
                                       }};

[[maybe_unused]] const bool registered =
    registerPaintBenchmarks(frequencyChart) &&
    registerAnalysisBenchmark<analyseFrequencyChart>(frequencyChart);

} // namespace
} // namespace lotto
