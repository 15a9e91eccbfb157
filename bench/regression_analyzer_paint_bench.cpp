// The Regression Analyzer's whole paint (hit marks, five regressions, texts and lines) on a
// window surface, beside the same primitives drawn straight with QPainter from coordinates
// worked out beforehand.
#include "analyses/regression_analyzer_window.h"
#include "app/main_window.h"
#include "app/recording_canvas.h"
#include "app/surface_canvas.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace lotto {
namespace {

using ChartWindow = RegressionAnalyzerWindow;

// As many plausible weekly draws as the calendar can date: six different numbers, ascending.
DrawHistory largestHistory()
{
    std::mt19937 random(1997);
    std::array<std::uint8_t, 48> numbers;
    std::iota(numbers.begin(), numbers.end(), std::uint8_t{1});
    std::vector<Draw> draws(static_cast<std::size_t>(DrawHistory::maximumDrawCount()));
    for (Draw& draw : draws) {
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::copy_n(numbers.begin(), numbersPerDraw, draw.numbers.begin());
        std::sort(draw.numbers.begin(), draw.numbers.end());
    }
    return DrawHistory(std::move(draws));
}

// The main window with the chart window over it; neither is shown.
struct OpenChart
{
    explicit OpenChart(DrawHistory history)
    {
        state.history = std::move(history);
        mainWindow = std::make_unique<MainWindow>(state);
        window = std::make_unique<ChartWindow>(state, *mainWindow);
        // A number drawn now and then in every period, so every row has all its texts.
        state.session.testedNumber = 7;
    }
    ProgramState state;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<ChartWindow> window;
};

QImage clientSurface()
{
    QImage surface(640, 441, QImage::Format_RGB32);
    surface.fill(QColor(192, 192, 192));
    return surface;
}

QColor toQColor(Colour c)
{
    return QColor(c.red, c.green, c.blue);
}

// One line, box or text of the chart, in QPainter's terms.
struct Primitive
{
    CanvasCall::Op op;
    QPen pen;
    QLineF line;
    QRect box;
    QColor textColour;
    QColor backColour;
    QPoint baseline;
    QString text;
};

// What the window draws, recorded once and turned into QPainter primitives that follow the
// same conventions: pixel-centred lines with flat caps, dots one on and one off, boxes one
// pixel short on the right and bottom, opaque texts.
std::vector<Primitive> chartPrimitives(ChartWindow& window)
{
    RecordingCanvas recorder;
    window.paint(recorder);
    const int ascent = QFontMetrics(programFont()).ascent();
    std::vector<Primitive> primitives;
    for (const CanvasCall& c : recorder.calls()) {
        Primitive p{c.op, {}, {}, {}, {}, {}, {}, {}};
        switch (c.op) {
        case CanvasCall::Op::line:
            p.pen = QPen(toQColor(c.colour), c.width, Qt::SolidLine, Qt::FlatCap);
            if (c.style == PenStyle::dot)
                p.pen.setDashPattern({1.0, 1.0});
            p.line = QLineF(c.x1 + 0.5, c.y1 + 0.5, c.x2 + 0.5, c.y2 + 0.5);
            break;
        case CanvasCall::Op::box:
            p.pen = QPen(toQColor(c.colour), c.width);
            p.box = QRect(QPoint(c.x1, c.y1), QPoint(c.x2 - 2, c.y2 - 2));
            break;
        case CanvasCall::Op::text:
            p.textColour = toQColor(c.colour);
            p.backColour = toQColor(c.back);
            p.baseline = QPoint(c.x1, c.y1 + ascent);
            p.text = QString::fromLatin1(c.text.data(), static_cast<qsizetype>(c.text.size()));
            break;
        default:
            continue;
        }
        primitives.push_back(std::move(p));
    }
    return primitives;
}

void drawPrimitives(QImage& surface, const std::vector<Primitive>& primitives, const QFont& font)
{
    QPainter painter(&surface);
    painter.setFont(font);
    painter.setBackgroundMode(Qt::OpaqueMode);
    const QBrush fill(QColor(192, 192, 192));
    for (const Primitive& p : primitives) {
        switch (p.op) {
        case CanvasCall::Op::line:
            painter.setPen(p.pen);
            painter.drawLine(p.line);
            break;
        case CanvasCall::Op::box:
            painter.setPen(p.pen);
            painter.setBrush(fill);
            painter.drawRect(p.box);
            break;
        default:
            painter.setPen(p.textColour);
            painter.setBackground(p.backColour);
            painter.drawText(p.baseline, p.text);
            break;
        }
    }
}

DrawHistory historyOfSize(bool largest)
{
    return largest ? largestHistory() : builtInHistory();
}

void paintOnSurface(benchmark::State& state, bool largest)
{
    OpenChart chart(historyOfSize(largest));
    QImage surface = clientSurface();
    for (auto _ : state) {
        SurfaceCanvas canvas(surface);
        chart.window->paint(canvas);
    }
    state.counters["draws"] = chart.state.history.drawCount();
}

void paintWithQPainter(benchmark::State& state, bool largest)
{
    OpenChart chart(historyOfSize(largest));
    const std::vector<Primitive> primitives = chartPrimitives(*chart.window);
    const QFont font = programFont();
    QImage surface = clientSurface();
    for (auto _ : state)
        drawPrimitives(surface, primitives, font);
    state.counters["draws"] = chart.state.history.drawCount();
}

// The computation alone, to tell its share of the paint from the drawing's.
void analyseOnly(benchmark::State& state, bool largest)
{
    OpenChart chart(historyOfSize(largest));
    for (auto _ : state) {
        const RegressionAnalysis result =
            analyseRegression(chart.state.history, chart.state.session);
        benchmark::DoNotOptimize(result);
    }
}

BENCHMARK_CAPTURE(paintOnSurface, builtInHistory, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(paintOnSurface, largestHistory, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(paintWithQPainter, builtInHistory, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(paintWithQPainter, largestHistory, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(analyseOnly, builtInHistory, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(analyseOnly, largestHistory, true)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lotto
