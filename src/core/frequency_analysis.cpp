#include "frequency_analysis.h"

#include "bar_chart_layout.h"
#include "data/draw_history.h"
#include "session_state.h"
#include "text_format.h"

#include <algorithm>

namespace lotto {

namespace {

constexpr std::string_view periodTitles[] = {
    "Past 4 Years (208 Draws)", "Past 2 Years (104 Draws)", "Past Year (52 Draws)",
    "Past 6 Months (26 Draws)", "Past 3 Months (13 Draws)",
};

// The tallest bar may be this many pixels high; the scale stops just above it.
constexpr int plotHeight = 331;
constexpr int scaleLimit = 335;

} // namespace

FrequencyAnalysis analyseFrequency(const DrawHistory& history, const SessionState& session)
{
    // The window offers the five recent periods only.
    const int period = std::clamp(session.period, 1, 5);
    FrequencyAnalysis result;
    result.title = periodTitles[period - 1];

    // An empty week adds to no counter but still is one of the period's draws.
    for (int row = DrawHistory::periodFirstRow(period); row <= DrawHistory::ringSize; ++row)
        for (int column = 1; column <= numbersPerDraw; ++column)
            if (const int n = history.recent(row, column); n >= lowestNumber && n <= highestNumber)
                ++result.counts[n];

    const CountRange range = countRange(result.counts);
    result.high = range.high;
    result.low = range.low;

    // Every number drawn equally often leaves no spread: every bar then stands at the lowest
    // count.
    result.scale = barChartScale(result.high - result.low, plotHeight);
    result.labelStep = barChartLabelStep(result.scale);
    result.lowText = numberText(result.low, 3);

    result.scaleMarks =
        barScaleMarks(result.low, result.scale, result.labelStep, 3, scaleLimit, scaleLimit);

    for (int n = lowestNumber; n <= highestNumber; ++n)
        result.bars[n] = countBar(barX(n), result.counts[n], result.low, result.scale);
    return result;
}

ViewDescription describeFrequencyAnalyzer(const DescribedView& view)
{
    ViewDescription description;
    const FrequencyAnalysis chart = analyseFrequency(view.history, view.session);
    description.facts.push_back(readableText(chart.title));
    addCountRows(description, "Count", chart.counts.data());
    return description;
}

} // namespace lotto
