#pragma once

#include "app/canvas.h"
#include "app/command_ids.h"
#include "app/program_window.h"
#include "app/text_format.h"

#include <algorithm>
#include <string>
#include <string_view>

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

// The bar charts give number n (1..48) a 12-pixel column: its bar stands at barX and its label
// at labelX.
constexpr int barX(int n)
{
    return 12 * n + 44;
}
constexpr int labelX(int n)
{
    return 12 * n + 40;
}

// Whole pixels of bar height per count when the counts spread over `spread` (the highest count
// less the lowest) and the tallest bar may be `plotHeight` pixels. Without a spread (every count
// equal) the scale spans one count over the whole plot, as it does when nothing was drawn; it
// never drops below one pixel per count, so the label step always has a divisor.
constexpr int barChartScale(int spread, int plotHeight)
{
    return spread > 0 ? std::max(1, static_cast<int>(plotHeight / double(spread))) : plotHeight;
}

// The label step of a bar chart's scale: every labelStep-th count carries its number.
constexpr int barChartLabelStep(int scale)
{
    return 16 / scale + 1;
}

// Writes lottery number n (1..48) upright under its bar, as the bar charts label their numbers:
// the first of its two characters (a blank or the tens digit) at (x, 363) and the second at
// (x, 376), one character each, in the current text colour.
inline void drawUprightNumber(Canvas& canvas, int x, int n)
{
    const std::string label = numberText(n, 2);
    canvas.drawText(x, 363, std::string_view(label).substr(0, 1), 1);
    canvas.drawText(x, 376, std::string_view(label).substr(1, 1), 1);
}

} // namespace lotto
