// The Frequency Chart's whole paint (counting every draw up to the selection, scale and drawing)
// on a window surface, beside the same primitives drawn straight with QPainter, and its
// computation alone. The chart counts up to the latest draw: 356 draws on the built-in history,
// every draw the calendar can date on the largest.
#include "app/surface_canvas.h"
#include "core/frequency_chart_analysis.h"
#include "paint_bench_support.h"

namespace lotto {
namespace {

constexpr BenchedWindow frequencyChart{"FrequencyChart", ViewKind::frequencyChart};

void selectLatest(OpenWindow& open)
{
    open.state.session.selectedDraw = open.state.history.drawCount() - 1;
}

void paint(benchmark::State& state, OpenWindow& open)
{
    selectLatest(open);
    QImage surface = clientSurface();
    for (auto _ : state) {
        SurfaceCanvas canvas(surface, QRect(), &open.state.textCells);
        open.window->paint(canvas);
    }
}

void baseline(benchmark::State& state, OpenWindow& open)
{
    selectLatest(open);
    const std::vector<PaintPrimitive> primitives = recordPrimitives(*open.window);
    const QFont font = programFont();
    QImage surface = clientSurface();
    for (auto _ : state)
        drawPrimitives(surface, primitives, font);
}

void analyseOnly(benchmark::State& state, OpenWindow& open)
{
    selectLatest(open);
    for (auto _ : state) {
        const FrequencyChartAnalysis result =
            analyseFrequencyChart(open.state.history, open.state.session);
        benchmark::DoNotOptimize(result);
    }
}

[[maybe_unused]] const bool registered =
    registerWindowBenchmark(frequencyChart, "paint", paint) &&
    registerWindowBenchmark(frequencyChart, "baseline", baseline) &&
    registerWindowBenchmark(frequencyChart, "analyseOnly", analyseOnly);

} // namespace
} // namespace lotto
