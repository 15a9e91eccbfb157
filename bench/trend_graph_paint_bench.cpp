// The Trend Graph's whole paint from the first draw on a window surface, beside the same
// primitives drawn straight with QPainter. On the built-in history the curve has 356 segments;
// on the largest it is cut at 600, each a red line four pixels wide.
#include "data/draw_history.h"
#include "paint_bench_support.h"

namespace lotto {
namespace {

constexpr BenchedWindow trendGraph{"TrendGraph", ViewKind::trendGraph,
                                   [](SessionState& session, const DrawHistory& history) {
                                       session.selectedDraw = 0;
                                       session.selectionEnd = history.drawCount();
                                   }};

[[maybe_unused]] const bool registered = registerPaintBenchmarks(trendGraph);

} // namespace
} // namespace lotto
