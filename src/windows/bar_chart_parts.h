#pragma once

#include "app/canvas.h"
#include "core/bar_chart_layout.h"
#include "core/button_layout.h"
#include "core/command_ids.h"
#include "core/text_format.h"
#include "data/draw.h"

#include <array>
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

// The frame the bar charts share: the border, the number axis with the upright labels of the
// 48 numbers, and the count axis. `labelColour` is either one colour for every label or a
// function giving number n's label colour, which is then set before each label.
template <typename LabelColour>
void drawBarChartFrame(Canvas& canvas, const LabelColour& labelColour)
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
        drawUprightNumber(canvas, labelX(n), n);
    }

    canvas.drawLine(40, 5, 40, 356, PenStyle::solid, 3, colours::darkGreen);
}

// The purple bars of a chart of counts, by number 1..48 (slot 0 unused), each with its dotted
// magenta guide from the scale when it has one. From 48 down, so that each bar covers the
// guides of the higher numbers it crosses.
inline void drawCountBars(Canvas& canvas, const std::array<BarChartBar, highestNumber + 1>& bars)
{
    for (int n = highestNumber; n >= lowestNumber; --n) {
        const BarChartBar& bar = bars[static_cast<std::size_t>(n)];
        canvas.drawLine(bar.x, 355, bar.x, bar.top, PenStyle::solid, 3, colours::purple);
        if (bar.guide)
            canvas.drawLine(41, bar.top, bar.x, bar.top, PenStyle::dot, 1, colours::magenta);
    }
}

} // namespace lotto
