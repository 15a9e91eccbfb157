#pragma once

#include "data/draw.h"
#include "text_format.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace lotto {

// The bar of one number in a chart of counts: from the axis up to `top` (barStubTop, just
// below the axis, when the count is the lowest one); `guide` when a dotted line carries its
// height over to the scale.
struct BarChartBar
{
    int x = 0;
    int top = 0;
    bool guide = false;
};

// The top of a bar at the lowest count: a stub on the base line y 355.
inline constexpr int barStubTop = 356;

// The bar charts give number n (1..48) a 12-pixel column: its bar stands at barX and its label
// at labelX, `shift` pixels further right in a chart whose columns are moved.
constexpr int barX(int n, int shift = 0)
{
    return 12 * n + 44 + shift;
}
constexpr int labelX(int n, int shift = 0)
{
    return 12 * n + 40 + shift;
}

// The frequency chart's columns stand this far right of the analyzers'.
inline constexpr int frequencyChartShift = 5;

// Whole pixels of bar height per count when the counts spread over `spread` (the highest count
// less the lowest) and the tallest bar may be `plotHeight` pixels. Without a spread (every count
// equal) the scale spans one count over the whole plot, as it does when nothing was drawn; it
// never drops below one pixel per count, so the label step always has a divisor.
constexpr int barChartScale(int spread, int plotHeight)
{
    return spread > 0 ? std::max(1, static_cast<int>(plotHeight / double(spread))) : plotHeight;
}

// The label step of a bar chart's scale: every labelStep-th count carries its number.
constexpr int barChartLabelStep(double scale)
{
    return static_cast<int>(16.0 / scale) + 1;
}

using NumberCounts = std::array<int, highestNumber + 1>; // by number 1..48; slot 0 unused

// The highest and the lowest of the counts of numbers 1..48, `skipped` left out (0 for none).
// Two independent searches: the highest is never taken below 1, so that a chart without any
// count still gets a scale; the lowest starts above every count.
struct CountRange
{
    int high = 1;
    int low = 32000;
};
inline CountRange countRange(const NumberCounts& counts, int skipped = 0)
{
    CountRange range;
    for (int n = lowestNumber; n <= highestNumber; ++n) {
        if (n == skipped)
            continue;
        if (counts[n] > range.high)
            range.high = counts[n];
        if (counts[n] < range.low)
            range.low = counts[n];
    }
    return range;
}

// One step of a count scale: `height` pixels above the base line, standing for `count`.
struct BarScaleStep
{
    int height = 0;
    int count = 0;
};

// The steps of a count scale from `low` upward: step k stands for low + k, at the whole part of
// k scales added up one by one (exact for a whole scale). The steps go on as long as the height
// before plus one scale stays below `runLimit`; those at `ceiling` or higher are left out.
inline std::vector<BarScaleStep> barScaleSteps(int low, double scale, int runLimit, int ceiling)
{
    std::vector<BarScaleStep> steps;
    int height = 0;
    int count = low;
    double sum = 0.0;
    while (height + scale < runLimit) {
        sum += scale;
        height = static_cast<int>(sum);
        ++count;
        if (height < ceiling)
            steps.push_back({height, count});
    }
    return steps;
}

// One mark of a bar chart's count scale, `height` pixels above the base line, standing for
// `count`. Counts that are a multiple of the label step carry their label and a long tick.
struct BarScaleMark
{
    int height = 0;
    int count = 0;
    bool labelled = false;
    std::string label; // `labelWidth` characters when labelled
};

// The marks of the count scale from `low` upward, one for each step of barScaleSteps, labelled
// at the multiples of `labelStep` with the count in `labelWidth` characters.
inline std::vector<BarScaleMark> barScaleMarks(int low, double scale, int labelStep, int labelWidth,
                                               int runLimit, int ceiling)
{
    std::vector<BarScaleMark> marks;
    for (const BarScaleStep& step : barScaleSteps(low, scale, runLimit, ceiling)) {
        BarScaleMark mark;
        mark.height = step.height;
        mark.count = step.count;
        mark.labelled = step.count % labelStep == 0;
        if (mark.labelled)
            mark.label = numberText(step.count, labelWidth);
        marks.push_back(std::move(mark));
    }
    return marks;
}

// The bar at x of a count on a scale from `low`: it ends the whole part of (count - low) x scale
// pixels above the base line y 355; a bar of no height is the stub.
inline BarChartBar countBar(int x, int count, int low, double scale)
{
    const int height = static_cast<int>((count - low) * scale);
    return {x, height == 0 ? barStubTop : 355 - height, count != low};
}

} // namespace lotto
