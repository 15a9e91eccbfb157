// What the chart paint benchmarks share: the histories they are measured at, an open window,
// and the QPainter baseline that draws a window's recorded picture straight onto an image.
#pragma once

#include "app/main_window.h"
#include "app/program_state.h"
#include "app/recording_canvas.h"
#include "program/program_window_kinds.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace lotto {

// Every chart is measured on the history the program ships with and on the longest history
// the calendar can date, where the counting loops are longest.
enum class HistorySize
{
    builtIn,
    largest
};

// DrawHistory::maximumDrawCount() plausible draws (six different numbers, ascending), from a
// fixed seed so that every run measures the same charts.
DrawHistory largestHistory();
DrawHistory historyOfSize(HistorySize size);

// Puts the session where a chart is to be measured, after its window has opened (opening it
// resets the tested number and the period), for the history it is measured at.
using SessionSetUp = void (*)(SessionState& session, const DrawHistory& history);

// The program state, the main window and one analysis window over it, built by the program's
// own window kinds. Neither window is shown: the benchmarks call paint themselves.
struct OpenWindow
{
    OpenWindow(ViewKind kind, DrawHistory history, SessionSetUp setUp = nullptr);
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;

    ProgramWindowKinds kinds;
    ProgramState state;
    std::unique_ptr<MainWindow> mainWindow;
    // Declared last, so it goes before the main window that owns it.
    std::unique_ptr<ProgramWindow> window;
};

// A client area as a new window has it: light grey, one device pixel per client pixel.
QImage clientSurface();

// One line, box or text of a window's picture in QPainter's terms, placed so that it covers
// the pixels the surface canvas covers as nearly as QPainter allows.
struct PaintPrimitive
{
    enum class Kind
    {
        line,
        box,
        text
    };

    Kind kind = Kind::line;
    QPen pen;    // lines and boxes
    QLineF line; // lines
    QRectF box;  // boxes: the outline's centre line; filled light grey
    // Texts: the character cells, filled with the back colour, which the glyphs do not leave.
    QRect cell;
    QPointF baseline;
    QColor textColour;
    QColor backColour;
    QString text;
};

// Records one paint of `window` and converts its calls, once, into primitives. Bitmaps are left
// out: a recording keeps no pixels, and no chart draws one.
std::vector<PaintPrimitive> recordPrimitives(ProgramWindow& window);

// The primitives of recorded calls, in order.
std::vector<PaintPrimitive> toPrimitives(const std::vector<CanvasCall>& calls);

// Records what `window` draws while it handles command `id` (a refresh command, say) and
// converts it.
std::vector<PaintPrimitive> recordCommandPrimitives(ProgramWindow& window, int id);

// Draws `primitives` on `surface` with one painter in `font`, as a window would if it drew its
// precomputed picture straight with QPainter: the yardstick for the surface canvas.
void drawPrimitives(QImage& surface, const std::vector<PaintPrimitive>& primitives,
                    const QFont& font);

// A chart window as its benchmarks name and open it.
struct BenchedWindow
{
    const char* name; // the first part of every benchmark name, e.g. "FrequencyAnalyzer"
    ViewKind kind;
    SessionSetUp setUp = nullptr;
};

// The part a benchmark times, given the window already open at one history size.
using WindowBenchmark = void (*)(benchmark::State& state, OpenWindow& open);

// Registers `run` as `<name>/<what>/builtIn` and `<name>/<what>/largest`, in microseconds, each
// reporting the draws of its history. Returns true, so that a file can register from the
// initializer of a constant.
bool registerWindowBenchmark(const BenchedWindow& window, const char* what, WindowBenchmark run);

// The standard set of a chart window: `<name>/paint/...`, the window's whole paint (analysis
// and drawing) on a SurfaceCanvas, and `<name>/baseline/...`, its recorded primitives drawn by
// drawPrimitives, each at the built-in and at the largest history.
bool registerPaintBenchmarks(const BenchedWindow& window);

// `<name>/analyseOnly/...`: the window's computation alone, `analyse` (history, session) →
// result, to tell its share of the paint from the drawing's.
template <auto analyse> bool registerAnalysisBenchmark(const BenchedWindow& window)
{
    return registerWindowBenchmark(
        window, "analyseOnly", [](benchmark::State& state, OpenWindow& open) {
            for (auto _ : state) {
                const auto result = analyse(open.state.history, open.state.session);
                benchmark::DoNotOptimize(result);
            }
        });
}

// For a window that draws in place: command `id` handled by the open window, drawing on its
// own surface, and the calls it records drawn by drawPrimitives, with the pixels in which the
// two pictures differ. For benchmarks of the two kinds `<name>/<id's name>/...` and
// `<name>/<id's name>Baseline/...`.
void runCommand(benchmark::State& state, OpenWindow& open, int id);
void runCommandBaseline(benchmark::State& state, OpenWindow& open, int id);

} // namespace lotto
