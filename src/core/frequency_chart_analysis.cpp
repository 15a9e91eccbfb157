#include "frequency_chart_analysis.h"

#include "data/draw_calendar.h"
#include "data/draw_history.h"
#include "session_state.h"
#include "text_format.h"

#include <algorithm>

namespace lotto {

namespace {

// The tallest bar stands this many pixels above the base line, unless the scale hits its floor.
constexpr double plotHeight = 331.0;
constexpr double lowestScale = 0.1;
// Scale values this high or higher would run into the chart's title and are left out.
constexpr int markCeiling = 335;
constexpr double markLimit = 350.0;

} // namespace

FrequencyChartAnalysis analyseFrequencyChart(const DrawHistory& history,
                                             const SessionState& session)
{
    FrequencyChartAnalysis result;

    // An empty week's six zeros all go to slot 0, which the chart never shows.
    const int last = std::min(session.selectedDraw, history.drawCount() - 1);
    for (int i = 0; i <= last; ++i)
        for (const std::uint8_t n : history.drawAt(i).numbers)
            if (n <= highestNumber)
                ++result.counts[n];

    // Two separate searches: the maximum never drops below 1, the minimum starts above any count.
    for (int n = lowestNumber; n <= highestNumber; ++n) {
        if (result.counts[n] > result.maximum)
            result.maximum = result.counts[n];
        if (result.counts[n] < result.minimum)
            result.minimum = result.counts[n];
    }

    // With every number drawn equally often there is no spread to stretch. The chart then does
    // what the Frequency Analyzer's does: the scale spans one count over the whole plot and
    // every bar is a stub at the common count.
    const int spread = result.maximum - result.minimum;
    result.scale = spread > 0 ? std::max(plotHeight / spread, lowestScale) : plotHeight;
    result.labelStep = static_cast<int>(16.0 / result.scale) + 1;

    // Each value's mark stands at the running sum of the real scale, cut to whole pixels; below
    // a pixel per count several values share a row.
    int height = 0;
    int value = result.minimum;
    double sum = 0.0;
    while (height + result.scale < markLimit) {
        sum += result.scale;
        height = static_cast<int>(sum);
        ++value;
        if (height >= markCeiling)
            continue;
        FrequencyChartMark mark;
        mark.height = height;
        mark.value = value;
        mark.labelled = value % result.labelStep == 0;
        if (mark.labelled)
            mark.label = numberText(value, 4);
        result.marks.push_back(std::move(mark));
    }
    result.minimumText = numberText(result.minimum, 4);

    for (int n = lowestNumber; n <= highestNumber; ++n) {
        BarChartBar& bar = result.bars[n];
        bar.x = 12 * n + 49;
        bar.top = 355 - static_cast<int>((result.counts[n] - result.minimum) * result.scale);
        if (bar.top == 355)
            bar.top = 356;
        bar.guide = result.counts[n] != result.minimum;
    }

    result.toText = DrawCalendar::drawDateCountText(session.selectedDraw);
    return result;
}

} // namespace lotto
