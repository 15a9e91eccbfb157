#pragma once

#include <algorithm>

namespace lotto {

// The bar of one number in a chart of counts: from the axis up to `top` (356, just below the
// axis, when the count is the lowest one); `guide` when a dotted line carries its height over
// to the scale.
struct BarChartBar
{
    int x = 0;
    int top = 0;
    bool guide = false;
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

} // namespace lotto
