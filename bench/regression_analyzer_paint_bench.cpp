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
    [](SessionState& session, const DrawHistory&) { session.testedNumber = 7; }};

[[maybe_unused]] const bool registered =
    registerPaintBenchmarks(regressionAnalyzer) &&
    registerAnalysisBenchmark<analyseRegression>(regressionAnalyzer);

} // namespace
} // namespace lotto
