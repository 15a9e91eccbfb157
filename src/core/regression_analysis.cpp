#include "regression_analysis.h"

#include "data/draw_history.h"
#include "session_state.h"
#include "text_format.h"

#include <cmath>

namespace lotto {

namespace {

struct PeriodLook
{
    std::string_view label;
    Colour colour;
};

constexpr PeriodLook periodLooks[] = {
    {"Past 4 Years", colours::blue},     {"Past 2 Years", colours::darkGreen},
    {"Past Year", colours::grey},        {"Past 6 Months", colours::red},
    {"Past 3 Months", colours::magenta},
};

// The right end of every regression line; just left of the latest draw's mark.
constexpr int lineRightX = 629;
constexpr std::string_view undefinedValue = "--.---";

std::string fixed(double value, int decimals)
{
    return fixedText(value, 1, decimals);
}

using HitCells = std::array<int, DrawHistory::ringSize + 1>;

// The period's place in the chart: its rows, its label and colour, and the height of its texts.
RegressionPeriod periodFrame(int period)
{
    RegressionPeriod p;
    p.label = periodLooks[period - 1].label;
    p.colour = periodLooks[period - 1].colour;
    p.textY = 15 * period + 3;
    p.firstRow = DrawHistory::periodFirstRow(period);
    p.drawCount = DrawHistory::periodLength(period);
    return p;
}

// Whether the k-th draw of the period (1 = its first row) holds the tested number.
bool isHit(const RegressionPeriod& p, const HitCells& hitCells, int k)
{
    return hitCells[static_cast<std::size_t>(p.firstRow + k - 1)] > 0;
}

// The least-squares line of the hit flags against the positions 1..n.
void fitLine(RegressionPeriod& p, const HitCells& hitCells)
{
    // Periods 1..5 hold 13 draws or more, so the positions always spread and sumXX is never 0.
    const int n = p.drawCount;
    int positionSum = 0;
    int hitCount = 0;
    for (int k = 1; k <= n; ++k) {
        positionSum += k;
        hitCount += isHit(p, hitCells, k) ? 1 : 0;
    }
    p.meanX = double(positionSum) / n;
    p.meanY = double(hitCount) / n;

    for (int k = 1; k <= n; ++k) {
        const double dx = k - p.meanX;
        const double dy = (isHit(p, hitCells, k) ? 1.0 : 0.0) - p.meanY;
        p.sumXY += dx * dy;
        p.sumXX += dx * dx;
        p.sumYY += dy * dy;
    }
    p.slope = p.sumXY / p.sumXX;
    p.intercept = p.meanY - p.slope * p.meanX;
    p.covariance = p.sumXY / n;
    p.deviationX = std::sqrt(p.sumXX / n);
    p.deviationY = std::sqrt(p.sumYY / n);
    p.lineEnd = p.slope * n + p.intercept;
    p.shownSlope = (p.lineEnd - p.intercept) / n;
}

// The correlation, its square, the slope and the share, as the row shows them.
void writeTexts(RegressionPeriod& p)
{
    std::string correlation(undefinedValue);
    std::string percent(undefinedValue);
    if (p.deviationX != 0 && p.deviationY != 0) {
        const double r = (p.covariance / p.deviationX) / p.deviationY;
        p.correlation = r;
        correlation = fixed(r, 4);
        percent = fixed(r * r * 100, 3);
    }
    p.correlationText = padLeft(correlation, 8);
    p.percentText = "{" + padLeft(percent, 6) + "%}";
    p.regressionText = padLeft(fixed(p.shownSlope * 1000, 2), 7);
    p.frequencyText = padLeft(fixed(p.meanY * 100, 2), 5) + "%";
}

// The fitted line's two ends, its right end on the period's own base line.
void placeLine(RegressionPeriod& p, int period)
{
    const int base = 365 - 34 * (period + 1);
    const int startHeight = static_cast<int>(std::trunc(p.intercept * markHeight));
    const int endHeight = static_cast<int>(std::trunc(p.lineEnd * markHeight));
    p.lineLeftX = rowX(p.firstRow);
    p.lineLeftY = base + endHeight - startHeight;
    p.lineRightX = lineRightX;
    p.lineRightY = base;
}

RegressionPeriod fitPeriod(int period, const HitCells& hitCells)
{
    RegressionPeriod p = periodFrame(period);
    fitLine(p, hitCells);
    writeTexts(p);
    placeLine(p, period);
    return p;
}

} // namespace

RegressionAnalysis analyseRegression(const DrawHistory& history, const SessionState& session)
{
    RegressionAnalysis result;
    result.testedNumber = session.testedNumber;
    // An empty week holds only zeros, so it never matches and counts as a draw without the
    // number.
    for (int row = 1; row <= DrawHistory::ringSize; ++row)
        for (int column = 1; column <= numbersPerDraw; ++column)
            if (history.recent(row, column) == result.testedNumber)
                ++result.hitCells[static_cast<std::size_t>(row)];
    for (int period = 1; period <= 5; ++period)
        result.periods[static_cast<std::size_t>(period - 1)] = fitPeriod(period, result.hitCells);
    return result;
}

ViewDescription describeRegressionAnalyzer(const DescribedView& view)
{
    ViewDescription description;
    const RegressionAnalysis chart = analyseRegression(view.history, view.session);
    description.facts.push_back(testedNumberFact(view.session));
    description.columns = {"Period",     "Correlation", "Certainty",
                           "Regression", "Frequency",   "Expected frequency"};
    for (const RegressionPeriod& period : chart.periods)
        description.rows.push_back(
            {readableText(period.label), readableFigure(period.correlationText),
             readableFigure(period.percentText), readableFigure(period.regressionText),
             readableFigure(period.frequencyText), readableFigure(expectedFrequencyText)});
    return description;
}

} // namespace lotto
