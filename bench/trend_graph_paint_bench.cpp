// The Trend Graph's whole paint from the first draw on a window surface, beside the same
// primitives drawn straight with QPainter. On the built-in history the curve has 356 segments;
// on the largest it is cut at 600, each a red line four pixels wide.
#include "app/surface_canvas.h"
#include "paint_bench_support.h"

namespace lotto {
namespace {

constexpr BenchedWindow trendGraph{"TrendGraph", ViewKind::trendGraph};

void selectFirst(OpenWindow& open)
{
    open.state.session.selectedDraw = 0;
    open.state.session.selectionEnd = open.state.history.drawCount();
}

void paint(benchmark::State& state, OpenWindow& open)
{
    selectFirst(open);
    QImage surface = clientSurface();
    for (auto _ : state) {
        SurfaceCanvas canvas(surface, QRect(), &open.state.textCells);
        open.window->paint(canvas);
    }
}

void baseline(benchmark::State& state, OpenWindow& open)
{
    selectFirst(open);
    const std::vector<PaintPrimitive> primitives = recordPrimitives(*open.window);
    const QFont font = programFont();
    QImage surface = clientSurface();
    for (auto _ : state)
        drawPrimitives(surface, primitives, font);
}

[[maybe_unused]] const bool registered = registerWindowBenchmark(trendGraph, "paint", paint) &&
                                         registerWindowBenchmark(trendGraph, "baseline", baseline);

} // namespace
} // namespace lotto
