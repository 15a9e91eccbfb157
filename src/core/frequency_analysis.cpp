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

    // The two searches are independent; the highest count is never taken below 1 so that a
    // period without any number still gets a scale.
    result.low = result.counts[lowestNumber];
    for (int n = lowestNumber; n <= highestNumber; ++n) {
        result.high = std::max(result.high, result.counts[n]);
        result.low = std::min(result.low, result.counts[n]);
    }

    // Every number drawn equally often leaves no spread: every bar then stands at the lowest
    // count.
    result.scale = barChartScale(result.high - result.low, plotHeight);
    result.labelStep = barChartLabelStep(result.scale);
    result.lowText = numberText(result.low, 3);

    for (int k = 1; k * result.scale < scaleLimit; ++k) {
        FrequencyScaleMark mark;
        mark.height = k * result.scale;
        mark.count = result.low + k;
        mark.labelled = mark.count % result.labelStep == 0;
        if (mark.labelled)
            mark.label = numberText(mark.count, 3);
        result.scaleMarks.push_back(std::move(mark));
    }

    for (int n = lowestNumber; n <= highestNumber; ++n) {
        BarChartBar& bar = result.bars[n];
        const int height = (result.counts[n] - result.low) * result.scale;
        bar.x = barX(n);
        bar.top = height == 0 ? 356 : 355 - height;
        bar.guide = result.counts[n] != result.low;
    }
    return result;
}

} // namespace lotto
