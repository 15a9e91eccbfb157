#include "frequency_analyzer_window.h"

#include "app/command_ids.h"
#include "app/session_state.h"
#include "app/text_format.h"
#include "bar_chart_parts.h"
#include "data/draw_history.h"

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
        FrequencyBar& bar = result.bars[n];
        const int height = (result.counts[n] - result.low) * result.scale;
        bar.x = barX(n);
        bar.top = height == 0 ? 356 : 355 - height;
        bar.guide = result.counts[n] != result.low;
    }
    return result;
}

FrequencyAnalyzerWindow::FrequencyAnalyzerWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::frequencyAnalyzer, "Frequency Analyzer", "menu1")
{
    addButtons(periodButtonRow);
}

void FrequencyAnalyzerWindow::paint(Canvas& canvas)
{
    const FrequencyAnalysis chart = analyseFrequency(state.history, state.session);

    canvas.setBackColour(colours::lightGrey);
    canvas.drawBox(1, 1, 637, 439, 3, colours::red);
    canvas.drawLine(38, 357, 630, 357, PenStyle::solid, 3, colours::darkGreen);

    // The two digits of each number stand one above the other under its bar.
    canvas.setTextColour(colours::yellow);
    for (int n = lowestNumber; n <= highestNumber; ++n) {
        drawUprightNumber(canvas, labelX(n), n);
    }

    canvas.drawLine(40, 5, 40, 356, PenStyle::solid, 3, colours::darkGreen);

    canvas.setTextColour(colours::darkRed);
    canvas.drawText(450, 5, chart.title);

    canvas.setTextColour(colours::darkBlue);
    for (const FrequencyScaleMark& mark : chart.scaleMarks) {
        const int y = 355 - mark.height;
        if (mark.labelled) {
            canvas.drawText(8, 347 - mark.height, mark.label, 3);
            canvas.drawLine(35, y, 39, y, PenStyle::solid, 1, colours::purple);
        } else {
            canvas.drawLine(37, y, 39, y, PenStyle::solid, 1, colours::purple);
        }
    }
    canvas.drawText(8, 350, chart.lowText, 3);

    // From 48 down, so that each bar covers the guides of the higher numbers it crosses.
    for (int n = highestNumber; n >= lowestNumber; --n) {
        const FrequencyBar& bar = chart.bars[n];
        canvas.drawLine(bar.x, 355, bar.x, bar.top, PenStyle::solid, 3, colours::purple);
        if (bar.guide)
            canvas.drawLine(41, bar.top, bar.x, bar.top, PenStyle::dot, 1, colours::magenta);
    }
}

} // namespace lotto
