#include "conjunction_analysis.h"

#include "bar_chart_layout.h"
#include "data/draw_history.h"
#include "session_state.h"
#include "text_format.h"

#include <algorithm>

namespace lotto {

namespace {

constexpr std::string_view periodTitles[] = {
    "Past 4 Years - 208 Draws", "Past 2 Years - 104 Draws", "Past Year - 52 Draws",
    "Past 6 Months - 26 Draws", "Past 3 Months - 13 Draws",
};

// The tallest bar may be this many pixels high. The scale runs on above it, but its labels
// stop below the heading.
constexpr int plotHeight = 317;
constexpr int scaleLimit = 360;
constexpr int labelLimit = 340;

// Values below this in pickX mean a click is waiting to choose the tested number.
constexpr int pickPending = 650;

} // namespace

int numberAtPick(int pickX)
{
    const int number = static_cast<int>((pickX - bandLeft) / 12.0) + 1;
    return std::clamp(number, lowestNumber, highestNumber);
}

int pickedNumber(int pickX, int testedNumber)
{
    return pickX < pickPending ? numberAtPick(pickX) : testedNumber;
}

ConjunctionAnalysis analyseConjunction(const DrawHistory& history, const SessionState& session)
{
    // The window offers the five recent periods only.
    const int period = std::clamp(session.period, 1, 5);
    ConjunctionAnalysis result;
    result.testedNumber = session.testedNumber;
    const int tested = result.testedNumber;
    result.title = periodTitles[period - 1];

    // Only draws holding the tested number count; an empty week never does.
    for (int row = DrawHistory::periodFirstRow(period); row <= DrawHistory::ringSize; ++row) {
        const Draw& draw = history.recentRow(row);
        if (!draw.contains(tested))
            continue;
        for (const int n : draw.numbers)
            if (n <= highestNumber)
                ++result.pairCounts[n];
    }
    result.drawnCount = result.pairCounts[tested];
    result.pairCounts[tested] = 0;

    const CountRange range = countRange(result.pairCounts, tested);
    result.high = range.high;
    result.low = range.low;

    // All the other numbers drawn with it equally often leave no spread: every bar then stands
    // at the lowest count.
    result.scale = barChartScale(result.high - result.low, plotHeight);
    result.labelStep = barChartLabelStep(result.scale);

    result.testedText = numberText(tested, 2);
    result.drawnText = numberText(result.drawnCount, 3);
    result.timesWord = result.drawnCount == 1 ? "Time" : "Times";
    result.lowText = numberText(result.low, 3);

    for (const BarScaleStep& step : barScaleSteps(result.low, result.scale, scaleLimit, labelLimit))
        if (step.count % result.labelStep == 0)
            result.scaleLabels.push_back({step.height, numberText(step.count, 3)});

    result.bars.reserve(highestNumber - 1);
    for (int n = highestNumber; n >= lowestNumber; --n) {
        if (n == tested)
            continue;
        const BarChartBar bar = countBar(barX(n), result.pairCounts[n], result.low, result.scale);
        result.bars.push_back({n, bar.x, bar.top, bar.guide});
    }
    return result;
}

ViewDescription describeConjunctionAnalyzer(const DescribedView& view)
{
    ViewDescription description;
    const ConjunctionAnalysis chart = analyseConjunction(view.history, view.session);
    description.facts.push_back(readableText(chart.title));
    description.facts.push_back("Tested number: " + std::to_string(chart.testedNumber) +
                                ", drawn " + std::to_string(chart.drawnCount) + " " +
                                std::string(chart.timesWord));
    description.columns = {"Number", "Drawn with it"};
    for (int n = lowestNumber; n <= highestNumber; ++n)
        if (n != chart.testedNumber)
            description.rows.push_back({std::to_string(n), std::to_string(chart.pairCounts[n])});
    return description;
}

} // namespace lotto
