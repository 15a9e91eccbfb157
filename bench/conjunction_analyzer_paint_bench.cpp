// The Conjunction Analyzer's whole paint (pair counting, scale and drawing) on a window surface,
// beside the same lines, boxes and texts drawn straight with QPainter.
#include "paint_bench_support.h"

namespace lotto {
namespace {

[[maybe_unused]] const bool registered =
    registerPaintBenchmarks({"ConjunctionAnalyzer", ViewKind::conjunctionAnalyzer});

} // namespace
} // namespace lotto
