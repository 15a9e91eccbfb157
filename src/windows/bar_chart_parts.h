#pragma once

#include "app/canvas.h"
#include "core/bar_chart_layout.h"
#include "core/button_layout.h"
#include "core/command_ids.h"
#include "core/text_format.h"
#include "data/draw.h"

#include <array>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace lotto {

// The button row of the charts that offer the five recent periods.
inline constexpr ButtonSpec periodButtonRow[] = {
    {cmd::periodFourYears, "4 Years", 7, 395, 104, 40},
    {cmd::periodTwoYears, "2 Years", 111, 395, 104, 40},
    {cmd::periodYear, "Year", 215, 395, 104, 40},
    {cmd::periodSixMonths, "6 Months", 319, 395, 104, 40},
    {cmd::periodThreeMonths, "3 Months", 423, 395, 104, 40},
    {cmd::exitFirstLevel, "Exit", 527, 395, 105, 40},
};

// Writes lottery number n (1..48) upright under its bar, as the bar charts label their numbers:
// the first of its two characters (a blank or the tens digit) at (x, 363) and the second at
// (x, 376), one character each, in the current text colour.
inline void drawUprightNumber(Canvas& canvas, int x, int n)
{
    const std::string label = numberText(n, 2);
    canvas.drawText(x, 363, std::string_view(label).substr(0, 1), 1);
    canvas.drawText(x, 376, std::string_view(label).substr(1, 1), 1);
}

// The part of the frame every bar chart starts with: the border, the number axis and the
// upright labels of the 48 numbers, their columns moved right by `shift`. `labelColour` is
// either one colour for every label or a function giving number n's label colour, which is
// then set before each label.
template <typename LabelColour>
void drawNumberAxis(Canvas& canvas, const LabelColour& labelColour, int shift = 0)
{
    canvas.setBackColour(colours::lightGrey);
    canvas.drawBox(1, 1, 637, 439, 3, colours::red);
    canvas.drawLine(38, 357, 630, 357, PenStyle::solid, 3, colours::darkGreen);

    // The two digits of each number stand one above the other under its column.
    if constexpr (std::is_same_v<LabelColour, Colour>)
        canvas.setTextColour(labelColour);
    for (int n = lowestNumber; n <= highestNumber; ++n) {
        if constexpr (!std::is_same_v<LabelColour, Colour>)
            canvas.setTextColour(labelColour(n));
        drawUprightNumber(canvas, labelX(n, shift), n);
    }
}

// The vertical axis the counts are read on.
inline void drawCountAxis(Canvas& canvas)
{
    canvas.drawLine(40, 5, 40, 356, PenStyle::solid, 3, colours::darkGreen);
}

// The frame of the analyzers' bar charts: the number axis with its labels, then the count axis.
template <typename LabelColour>
void drawBarChartFrame(Canvas& canvas, const LabelColour& labelColour)
{
    drawNumberAxis(canvas, labelColour);
    drawCountAxis(canvas);
}

// The marks of a count scale, in the current text colour: a labelled mark's label at
// (labelLeft, 347 - height) with a long purple tick, any other mark a short tick.
inline void drawScaleMarks(Canvas& canvas, std::span<const BarScaleMark> marks, int labelLeft)
{
    for (const BarScaleMark& mark : marks) {
        const int y = 355 - mark.height;
        if (mark.labelled) {
            canvas.drawText(labelLeft, 347 - mark.height, mark.label);
            canvas.drawLine(35, y, 39, y, PenStyle::solid, 1, colours::purple);
        } else {
            canvas.drawLine(37, y, 39, y, PenStyle::solid, 1, colours::purple);
        }
    }
}

// How a chart draws its bars: their colour, where their dotted magenta guides start, and the
// pen of a bar at the lowest count.
struct BarStyle
{
    Colour colour = colours::purple;
    int guideLeft = 41;
    int stubWidth = 3;
};

// The bars, in the order given, each 3 pixels wide and with its guide from the scale when it
// has one. The charts give them from 48 down, so that each bar covers the guides of the higher
// numbers it crosses.
template <typename Bars> void drawBars(Canvas& canvas, const Bars& bars, const BarStyle& style)
{
    for (const auto& bar : bars) {
        const int width = bar.top == barStubTop ? style.stubWidth : 3;
        canvas.drawLine(bar.x, 355, bar.x, bar.top, PenStyle::solid, width, style.colour);
        if (bar.guide)
            canvas.drawLine(style.guideLeft, bar.top, bar.x, bar.top, PenStyle::dot, 1,
                            colours::magenta);
    }
}

// The bars of a chart of counts by number 1..48 (slot 0 unused), from 48 down.
inline void drawCountBars(Canvas& canvas, const std::array<BarChartBar, highestNumber + 1>& bars,
                          const BarStyle& style = {})
{
    drawBars(canvas, std::span(bars).subspan(lowestNumber) | std::views::reverse, style);
}

} // namespace lotto
