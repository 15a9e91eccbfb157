// The Frequency Analyzer's whole paint (counting, scale and drawing) on a window surface, beside
// the same lines, boxes and texts drawn straight with QPainter from precomputed coordinates.
#include "analyses/frequency_analyzer_window.h"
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

namespace lotto {
namespace {

// As many plausible draws as the calendar can date: six different numbers, ascending.
DrawHistory largestHistory()
{
    // The fixed seed gives the paint and the baseline, which each build their own history, the
    // same draws, so their times can be compared.
    std::mt19937 random(648);
    std::array<std::uint8_t, 48> numbers;
    std::iota(numbers.begin(), numbers.end(), std::uint8_t{1});
    std::vector<Draw> draws(static_cast<std::size_t>(DrawHistory::maximumDrawCount()));
    for (Draw& draw : draws) {
        // The array is not reset between draws. Each shuffle starts from the last order, which
        // still holds 1 to 48 once each, so the first six always differ.
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::copy_n(numbers.begin(), 6, draw.numbers.begin());
        std::sort(draw.numbers.begin(), draw.numbers.end());
    }
    return DrawHistory(std::move(draws));
}

// The program state with the main window and the analyzer over it, never shown.
struct OpenAnalyzer
{
    explicit OpenAnalyzer(DrawHistory history)
    {
        // The history goes in before the windows are built on the state, so whatever they read
        // from it while opening is already the measured one.
        state.history = std::move(history);
        mainWindow = std::make_unique<MainWindow>(state);
        window = std::make_unique<FrequencyAnalyzerWindow>(state, *mainWindow);
    }
    // Members are destroyed in reverse order: the analyzer goes first, then the main window it was
    // built on, then the state both were given. Keep this order.
    ProgramState state;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<FrequencyAnalyzerWindow> window;
};

QImage clientSurface()
{
    QImage surface(640, 441, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it needs a fill before anything is painted on it.
    surface.fill(QColor(192, 192, 192));
    return surface;
}

QColor qColour(Colour c)
{
    return QColor(c.red, c.green, c.blue);
}

// One primitive of the chart, ready for QPainter.
struct Primitive
{
    enum class Kind
    {
        line,
        box,
        text
    };
    Kind kind = Kind::line;
    QPen pen;      // lines and boxes
    QLineF line;   // lines
    QRectF rect;   // boxes
    QColor colour; // texts
    QColor back;   // texts
    QPointF at;    // texts: the baseline of the first character
    QString text;
};

// The chart's primitives as the window draws them, converted once.
std::vector<Primitive> chartPrimitives(FrequencyAnalyzerWindow& window)
{
    RecordingCanvas recorder;
    // One paint into the recorder does the counting and scaling here, which keeps them out of the
    // baseline's timed loop.
    window.paint(recorder);
    const int ascent = QFontMetrics(programFont()).ascent();
    std::vector<Primitive> primitives;
    for (const CanvasCall& call : recorder.calls()) {
        Primitive primitive;
        switch (call.op) {
        case CanvasCall::Op::line:
            primitive.kind = Primitive::Kind::line;
            // Qt's default square cap would lengthen the line by half the pen width at both ends.
            primitive.pen = QPen(qColour(call.colour), call.width, Qt::SolidLine, Qt::FlatCap);
            // Dash lengths are in pen widths: at width 1 this is one pixel on, one off.
            if (call.style == PenStyle::dot)
                primitive.pen.setDashPattern({1, 1});
            // Integer coordinates name pixels, and the half moves the path to their centres: pixel
            // (10, 20) becomes the point (10.5, 20.5).
            primitive.line = QLineF(call.x1 + 0.5, call.y1 + 0.5, call.x2 + 0.5, call.y2 + 0.5);
            break;
        case CanvasCall::Op::box:
            primitive.kind = Primitive::Kind::box;
            primitive.pen = QPen(qColour(call.colour), call.width);
            // The right and bottom edges are exclusive: for x1 = 10 and x2 = 30 the width is 19,
            // so a one-pixel outline falls on columns 10 and 29.
            primitive.rect = QRectF(call.x1, call.y1, call.x2 - call.x1 - 1, call.y2 - call.y1 - 1);
            break;
        case CanvasCall::Op::text:
            primitive.kind = Primitive::Kind::text;
            primitive.colour = qColour(call.colour);
            primitive.back = qColour(call.back);
            // QPainter places text by its baseline, while the call gives the top: with y1 = 100
            // and an ascent of 12 the baseline is at 112.
            primitive.at = QPointF(call.x1, call.y1 + ascent);
            primitive.text = QString::fromLatin1(call.text);
            break;
        default:
            // This continues the for loop, not just the switch. A break would reach the push_back
            // and add a default, empty line.
            continue;
        }
        primitives.push_back(std::move(primitive));
    }
    return primitives;
}

void drawPrimitives(QImage& surface, const std::vector<Primitive>& primitives, const QFont& font)
{
    QPainter painter(&surface);
    painter.setFont(font);
    // Opaque mode makes drawText fill behind the glyphs with the background set for each text; in
    // the default mode that colour would go unused.
    painter.setBackgroundMode(Qt::OpaqueMode);
    const QBrush fill(QColor(192, 192, 192));
    // The recorded order matters, as filled boxes and opaque texts cover what was drawn before
    // them.
    for (const Primitive& primitive : primitives) {
        switch (primitive.kind) {
        case Primitive::Kind::line:
            painter.setPen(primitive.pen);
            painter.drawLine(primitive.line);
            break;
        case Primitive::Kind::box:
            painter.setPen(primitive.pen);
            painter.setBrush(fill);
            painter.drawRect(primitive.rect);
            break;
        case Primitive::Kind::text:
            painter.setPen(primitive.colour);
            painter.setBackground(primitive.back);
            painter.drawText(primitive.at, primitive.text);
            break;
        }
    }
}

void paintOnSurface(benchmark::State& state, DrawHistory history)
{
    OpenAnalyzer analyzer(std::move(history));
    QImage surface = clientSurface();
    for (auto _ : state) {
        // A canvas is made for every pass, so its set-up and tear-down are timed too, as the
        // painter's are in drawPrimitives. The surface is reused without clearing.
        SurfaceCanvas canvas(surface);
        analyzer.window->paint(canvas);
    }
}

void drawWithQPainter(benchmark::State& state, DrawHistory history)
{
    OpenAnalyzer analyzer(std::move(history));
    // Recording and conversion happen before the loop, so only the drawing is timed.
    const std::vector<Primitive> primitives = chartPrimitives(*analyzer.window);
    const QFont font = programFont();
    QImage surface = clientSurface();
    for (auto _ : state)
        drawPrimitives(surface, primitives, font);
}

void FrequencyPaint_BuiltIn(benchmark::State& state)
{
    paintOnSurface(state, builtInHistory());
}
// The library may call this several times while it settles on an iteration count. Each call builds
// the history again, but before the timed loop.
void FrequencyPaint_Largest(benchmark::State& state)
{
    paintOnSurface(state, largestHistory());
}
void FrequencyBaseline_BuiltIn(benchmark::State& state)
{
    drawWithQPainter(state, builtInHistory());
}
void FrequencyBaseline_Largest(benchmark::State& state)
{
    drawWithQPainter(state, largestHistory());
}

// Benchmarks run in the order they are registered, so each paint is reported next to its baseline
// at the same history size.
BENCHMARK(FrequencyPaint_BuiltIn)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrequencyBaseline_BuiltIn)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrequencyPaint_Largest)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrequencyBaseline_Largest)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lotto
