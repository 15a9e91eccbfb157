#include "paint_bench_support.h"

#include "app/recording_canvas.h"
#include "app/surface_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <utility>

namespace lotto {

namespace {

QColor toQColor(Colour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

} // namespace

DrawHistory largestHistory()
{
    std::mt19937 random(648);
    std::array<std::uint8_t, highestNumber> numbers;
    std::iota(numbers.begin(), numbers.end(), std::uint8_t{lowestNumber});
    std::vector<Draw> draws(static_cast<std::size_t>(DrawHistory::maximumDrawCount()));
    for (Draw& draw : draws) {
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::copy_n(numbers.begin(), numbersPerDraw, draw.numbers.begin());
        std::sort(draw.numbers.begin(), draw.numbers.end());
    }
    return DrawHistory(std::move(draws));
}

DrawHistory historyOfSize(HistorySize size)
{
    return size == HistorySize::largest ? largestHistory() : builtInHistory();
}

OpenWindow::OpenWindow(ViewKind kind, DrawHistory history, SessionSetUp setUp)
{
    state.history = std::move(history);
    state.kinds = &kinds;
    mainWindow = std::make_unique<MainWindow>(state);
    window.reset(kinds.create(kind, *mainWindow, state));
    if (setUp)
        setUp(state.session, state.history);
}

QImage clientSurface()
{
    QImage surface(ProgramWindow::clientWidth, ProgramWindow::clientHeight, QImage::Format_RGB32);
    surface.fill(toQColor(colours::lightGrey));
    return surface;
}

namespace {

// The canvas widens a pen of width w into a w x w square around each pixel, an even width's
// extra row and column above and left. QPainter centres its pen on the path instead, so the
// path runs through pixel centres for odd widths and along pixel edges for even ones.
double penOffset(int width)
{
    return std::max(width, 1) % 2 == 0 ? 0.0 : 0.5;
}

QPen pen(Colour colour, int width)
{
    return QPen(toQColor(colour), std::max(width, 1), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// Nothing when the canvas draws nothing: a line's end point is never drawn, so a line that
// starts there is empty.
std::optional<PaintPrimitive> toLine(int x1, int y1, int x2, int y2, PenStyle style, int width,
                                     Colour colour)
{
    if (x1 == x2 && y1 == y2)
        return std::nullopt;
    // A dotted pen is one pixel wide whatever the width asked for.
    if (style == PenStyle::dot)
        width = 1;
    // The canvas's run goes from the first pixel up to the one before the end point, one step
    // along the longer axis at a time, and its pen square reaches half the width beyond the
    // centres of the run's first and last pixels. A flat-capped line over exactly that length
    // covers the same pixels when the line is straight; a slanting one can differ by a pixel
    // here and there, as QPainter's edges are not the canvas's steps.
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    const double stepX = static_cast<double>(x2 - x1) / steps;
    const double stepY = static_cast<double>(y2 - y1) / steps;
    const double reach = std::max(width, 1) / 2.0;
    const double offset = penOffset(width);
    PaintPrimitive primitive;
    primitive.kind = PaintPrimitive::Kind::line;
    primitive.pen = pen(colour, width);
    // Dots one pixel long, one apart, from the first pixel on: each covers one pixel.
    if (style == PenStyle::dot)
        primitive.pen.setDashPattern({1.0, 1.0});
    primitive.line =
        QLineF(x1 + offset - stepX * reach, y1 + offset - stepY * reach,
               x2 - stepX + offset + stepX * reach, y2 - stepY + offset + stepY * reach);
    return primitive;
}

// The canvas fills left..right-1 x top..bottom-1 and puts its outline's pen squares on the
// outer pixels of that area, so the outline's path runs through those pixels, placed like a
// line's: its pen's edges then fall on pixel edges, never on pixel centres where QPainter's
// rounding would decide. Mitred corners fill out the pen squares there; with QPainter's default
// bevelled ones each corner of a wider outline would lose a few pixels.
std::optional<PaintPrimitive> toBox(const CanvasCall& call)
{
    const int left = std::min(call.x1, call.x2);
    const int right = std::max(call.x1, call.x2);
    const int top = std::min(call.y1, call.y2);
    const int bottom = std::max(call.y1, call.y2);
    if (left == right || top == bottom)
        return std::nullopt;
    // A box one pixel wide or tall is all outline: the run of pixels a line covers, which
    // QPainter's empty rectangle would miss a pixel of.
    if (std::max(call.width, 1) == 1 && (right - left == 1 || bottom - top == 1))
        return right - left == 1 ? toLine(left, top, left, bottom, PenStyle::solid, 1, call.colour)
                                 : toLine(left, top, right, top, PenStyle::solid, 1, call.colour);
    const double offset = penOffset(call.width);
    PaintPrimitive primitive;
    primitive.kind = PaintPrimitive::Kind::box;
    primitive.pen = pen(call.colour, call.width);
    primitive.box = QRectF(left + offset, top + offset, right - left - 1, bottom - top - 1);
    return primitive;
}

PaintPrimitive toText(const CanvasCall& call, const QFontMetrics& metrics)
{
    PaintPrimitive primitive;
    primitive.kind = PaintPrimitive::Kind::text;
    primitive.text =
        QString::fromLatin1(call.text.data(), static_cast<qsizetype>(call.text.size()));
    primitive.cell =
        QRect(call.x1, call.y1, metrics.horizontalAdvance(primitive.text), textCellHeight);
    primitive.baseline = QPointF(call.x1, call.y1 + metrics.ascent());
    primitive.textColour = toQColor(call.colour);
    primitive.backColour = toQColor(call.back);
    return primitive;
}

} // namespace

std::vector<PaintPrimitive> toPrimitives(const std::vector<CanvasCall>& calls)
{
    const QFontMetrics metrics(programFont());
    std::vector<PaintPrimitive> primitives;
    const auto add = [&](std::optional<PaintPrimitive> primitive) {
        if (primitive)
            primitives.push_back(std::move(*primitive));
    };
    for (const CanvasCall& call : calls) {
        switch (call.op) {
        case CanvasCall::Op::line:
            add(toLine(call.x1, call.y1, call.x2, call.y2, call.style, call.width, call.colour));
            break;
        case CanvasCall::Op::box:
            add(toBox(call));
            break;
        case CanvasCall::Op::frame:
            for (const auto& [fromX, fromY, toX, toY] :
                 {std::array{call.x1, call.y1, call.x2, call.y1},
                  std::array{call.x2, call.y1, call.x2, call.y2},
                  std::array{call.x2, call.y2, call.x1, call.y2},
                  std::array{call.x1, call.y2, call.x1, call.y1}})
                add(toLine(fromX, fromY, toX, toY, PenStyle::solid, call.width, call.colour));
            break;
        case CanvasCall::Op::text:
            add(toText(call, metrics));
            break;
        case CanvasCall::Op::textColour:
        case CanvasCall::Op::backColour:
            // Already folded into the texts' own colours by the recorder.
        case CanvasCall::Op::bitmap:
            break;
        }
    }
    return primitives;
}

std::vector<PaintPrimitive> recordPrimitives(ProgramWindow& window)
{
    RecordingCanvas recorder;
    window.paint(recorder);
    return toPrimitives(recorder.calls());
}

std::vector<PaintPrimitive> recordCommandPrimitives(ProgramWindow& window, int id)
{
    RecordingCanvas recorder;
    window.setRecorder(&recorder);
    window.command(id);
    window.setRecorder(nullptr);
    return toPrimitives(recorder.calls());
}

void drawPrimitives(QImage& surface, const std::vector<PaintPrimitive>& primitives,
                    const QFont& font)
{
    QPainter painter(&surface);
    painter.setFont(font);
    painter.setBrush(toQColor(colours::lightGrey));
    // Texts are opaque and clipped to their cells. Nothing else is: an opaque painter would
    // also fill the gaps of the dotted lines with the back colour.
    bool textMode = false;
    const auto setTextMode = [&](bool on) {
        if (on == textMode)
            return;
        painter.setBackgroundMode(on ? Qt::OpaqueMode : Qt::TransparentMode);
        if (!on)
            painter.setClipping(false);
        textMode = on;
    };
    for (const PaintPrimitive& primitive : primitives) {
        setTextMode(primitive.kind == PaintPrimitive::Kind::text);
        switch (primitive.kind) {
        case PaintPrimitive::Kind::line:
            painter.setPen(primitive.pen);
            painter.drawLine(primitive.line);
            break;
        case PaintPrimitive::Kind::box:
            painter.setPen(primitive.pen);
            painter.drawRect(primitive.box);
            break;
        case PaintPrimitive::Kind::text:
            painter.setClipRect(primitive.cell);
            painter.setPen(primitive.textColour);
            painter.setBackground(primitive.backColour);
            painter.drawText(primitive.baseline, primitive.text);
            break;
        }
    }
}

namespace {

void paintOnSurface(benchmark::State& state, OpenWindow& open)
{
    QImage surface = clientSurface();
    for (auto _ : state) {
        SurfaceCanvas canvas(surface, QRect(), &open.state.textCells);
        open.window->paint(canvas);
    }
}

// The pixels in which two surfaces of the same size differ.
int differingPixels(const QImage& first, const QImage& second)
{
    int count = 0;
    for (int y = 0; y < first.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x)
            count += a[x] != b[x];
    }
    return count;
}

void paintBaseline(benchmark::State& state, OpenWindow& open)
{
    const std::vector<PaintPrimitive> primitives = recordPrimitives(*open.window);
    const QFont font = programFont();
    QImage surface = clientSurface();
    for (auto _ : state)
        drawPrimitives(surface, primitives, font);
    // How far the yardstick is from the picture it stands for: only slanting wide lines should
    // differ, by a pixel here and there.
    QImage painted = clientSurface();
    {
        SurfaceCanvas canvas(painted, QRect(), &open.state.textCells);
        open.window->paint(canvas);
    }
    state.counters["pixelsOff"] = differingPixels(surface, painted);
}

} // namespace

void runCommand(benchmark::State& state, OpenWindow& open, int id)
{
    for (auto _ : state)
        open.window->command(id);
}

void runCommandBaseline(benchmark::State& state, OpenWindow& open, int id)
{
    const std::vector<PaintPrimitive> primitives = recordCommandPrimitives(*open.window, id);
    const QFont font = programFont();
    QImage surface = clientSurface();
    for (auto _ : state)
        drawPrimitives(surface, primitives, font);
    // The window is never shown, so its surface holds nothing but what the command drew while
    // it was recorded.
    state.counters["pixelsOff"] =
        differingPixels(surface, open.window->surface().convertToFormat(surface.format()));
}

namespace {

constexpr std::pair<HistorySize, const char*> historySizes[] = {
    {HistorySize::builtIn, "builtIn"},
    {HistorySize::largest, "largest"},
};

void registerAtSize(const BenchedWindow& window, const char* what,
                    const std::pair<HistorySize, const char*>& size, WindowBenchmark run)
{
    const std::string name = std::string(window.name) + '/' + what + '/' + size.second;
    // The window is opened outside the timed loop, anew for every run of the benchmark.
    benchmark::RegisterBenchmark(name.c_str(), [window, size = size.first,
                                                run](benchmark::State& state) {
        OpenWindow open(window.kind, historyOfSize(size), window.setUp);
        run(state, open);
        state.counters["draws"] = open.state.history.drawCount();
    })->Unit(benchmark::kMicrosecond);
}

} // namespace

bool registerWindowBenchmark(const BenchedWindow& window, const char* what, WindowBenchmark run)
{
    for (const auto& size : historySizes)
        registerAtSize(window, what, size, run);
    return true;
}

bool registerPaintBenchmarks(const BenchedWindow& window)
{
    // Paint and baseline side by side at each size, as the goals compare them.
    for (const auto& size : historySizes) {
        registerAtSize(window, "paint", size, paintOnSurface);
        registerAtSize(window, "baseline", size, paintBaseline);
    }
    return true;
}

} // namespace lotto
