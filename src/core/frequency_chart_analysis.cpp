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
constexpr int markLimit = 350;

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

    const CountRange range = countRange(result.counts);
    result.maximum = range.high;
    result.minimum = range.low;

    // With every number drawn equally often there is no spread to stretch. The chart then does
    // what the Frequency Analyzer's does: the scale spans one count over the whole plot and
    // every bar is a stub at the common count.
    const int spread = result.maximum - result.minimum;
    result.scale = spread > 0 ? std::max(plotHeight / spread, lowestScale) : plotHeight;
    result.labelStep = barChartLabelStep(result.scale);

    // Each value's mark stands at the running sum of the real scale, cut to whole pixels; below
    // a pixel per count several values share a row.
    result.marks =
        barScaleMarks(result.minimum, result.scale, result.labelStep, 4, markLimit, markCeiling);
    result.minimumText = numberText(result.minimum, 4);

    for (int n = lowestNumber; n <= highestNumber; ++n)
        result.bars[n] =
            countBar(barX(n, frequencyChartShift), result.counts[n], result.minimum, result.scale);

    result.toText = DrawCalendar::drawDateCountText(session.selectedDraw);
    return result;
}

ViewDescription describeFrequencyChart(const DescribedView& view)
{
    ViewDescription description;
    const FrequencyChartAnalysis chart = analyseFrequencyChart(view.history, view.session);
    description.facts.push_back("From: " + readableText(chart.fromText));
    description.facts.push_back("To: " + readableText(chart.toText));
    addCountRows(description, "Count", chart.counts.data());
    return description;
}

} // namespace lotto
