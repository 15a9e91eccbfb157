#pragma once

#include "app/recording_canvas.h"
#include "core/command_ids.h"
#include "draw_test_support.h"
#include "program_fixture.h"

#include <array>
#include <string>
#include <vector>

namespace lotto::testing {

// The calls of the frame every bar chart draws first, written out: the border, the number axis,
// the upright labels of the 48 numbers and the count axis. With `highlighted` 0 every label is
// in `labelColour`, set once; otherwise the colour is set before each label, `highlightColour`
// for the highlighted number and `labelColour` for the others.
inline std::vector<CanvasCall> barChartFrameCalls(Colour labelColour, int highlighted = 0,
                                                  Colour highlightColour = colours::yellow)
{
    using namespace colours;
    std::vector<CanvasCall> calls{
        backColourCall(lightGrey),
        boxCall(1, 1, 637, 439, 3, red),
        lineCall(38, 357, 630, 357, PenStyle::solid, 3, darkGreen),
    };
    if (highlighted == 0)
        calls.push_back(textColourCall(labelColour));
    for (int n = 1; n <= 48; ++n) {
        const Colour colour = n == highlighted ? highlightColour : labelColour;
        if (highlighted != 0)
            calls.push_back(textColourCall(colour));
        const std::string label = rightAligned(n, 2);
        calls.push_back(textCall(12 * n + 40, 363, label.substr(0, 1), colour));
        calls.push_back(textCall(12 * n + 40, 376, label.substr(1, 1), colour));
    }
    calls.push_back(lineCall(40, 5, 40, 356, PenStyle::solid, 3, darkGreen));
    return calls;
}

// How a chart's bars are drawn: their colour, where their dotted magenta guides start, how far
// right of 12n + 44 number n's bar stands, the pen of a bar at the lowest count, and a number
// without a bar (0 for none).
struct BarLook
{
    Colour colour;
    int guideLeft;
    int shift = 0;
    int stubWidth = 3;
    int skipped = 0;
};

// The bars of `counts` (by number 1..48) written out, from 48 down: each from y 355 up to the
// whole part of (count - low) x scale above it, or the stub to 356 at no height, and a guide to
// the top of every bar above the lowest count.
inline std::vector<CanvasCall> barCalls(const std::array<int, 49>& counts, int low, double scale,
                                        const BarLook& look)
{
    std::vector<CanvasCall> calls;
    for (int n = 48; n >= 1; --n) {
        if (n == look.skipped)
            continue;
        const int x = 12 * n + 44 + look.shift;
        int top = 355 - static_cast<int>((counts[n] - low) * scale);
        if (top == 355)
            top = 356;
        calls.push_back(lineCall(x, 355, x, top, PenStyle::solid, top == 356 ? look.stubWidth : 3,
                                 look.colour));
        if (counts[n] != low)
            calls.push_back(
                lineCall(look.guideLeft, top, x, top, PenStyle::dot, 1, colours::magenta));
    }
    return calls;
}

// The period buttons of the charts over the recent draws, by period 1..5.
inline int periodButton(int period)
{
    return cmd::periodButtonFirst + period - 1;
}

// A program in which the chart of the main window button `openButton` is opened to be shown
// over one period at a time.
template <int openButton> class PeriodChartFixture : public ProgramFixture
{
protected:
    // Opens the window from the main window and records the repaint that the period button
    // asks for.
    const std::vector<CanvasCall>& showPeriod(int period)
    {
        click(openButton);
        record();
        click(periodButton(period));
        return recorder.calls();
    }
};

} // namespace lotto::testing
