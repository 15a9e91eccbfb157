// The Regression Analyzer's whole paint (hit marks, five regressions, texts and lines) on a
// window surface, beside the same primitives drawn straight with QPainter, and its computation
// alone.
#include "paint_bench_support.h"
#include "windows/regression_analyzer_window.h"

namespace lotto {
namespace {

constexpr BenchedWindow regressionAnalyzer{
    "RegressionAnalyzer", ViewKind::regressionAnalyzer,
    // A number drawn now and then in every period, so every row has all its texts.
    [](SessionState& session) { session.testedNumber = 7; }};

// The computation alone, to tell its share of the paint from the drawing's.
void analyseOnly(benchmark::State& state, OpenWindow& open)
{
    for (auto _ : state) {
        const RegressionAnalysis result = analyseRegression(open.state.history, open.state.session);
        benchmark::DoNotOptimize(result);
    }
}

[[maybe_unused]] const bool registered =
    registerPaintBenchmarks(regressionAnalyzer) &&
    registerWindowBenchmark(regressionAnalyzer, "analyseOnly", analyseOnly);

} // namespace
} // namespace lotto
