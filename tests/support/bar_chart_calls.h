#pragma once

#include "app/recording_canvas.h"
#include "draw_test_support.h"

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

} // namespace lotto::testing
