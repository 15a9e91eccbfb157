#pragma once

#include "colour.h"
#include "data/draw_history.h"
#include "view_description.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lotto {

struct SessionState;

// A hit mark is this many pixels tall; a fitted value of 1 (drawn every week) is drawn as
// tall as a mark.
constexpr int markHeight = 270;
constexpr int markBottom = 365;

// The frequency a number is expected to have by chance, 6 of 48, as every row shows it.
inline constexpr std::string_view expectedFrequencyText = "{12.50%}";

// Row i of the RecentTable always stands at this x, oldest (row 1) at 9, latest at 630.
constexpr int rowX(int row)
{
    return 3 * row + 6;
}

// One text row and one line of the regression chart: the least-squares line fitted to the hit
// flags (1 when the tested number was drawn, 0 when not) against the position of each draw in
// one of the five recent periods.
struct RegressionPeriod
{
    std::string_view label; // "Past 4 Years" ...
    int textY = 0;          // height of the label and of the row's texts
    Colour colour;          // of the row's texts and of its line

    int firstRow = 0;  // RecentTable row of the period's oldest draw
    int drawCount = 0; // draws in the period

    double meanX = 0;
    double meanY = 0; // share of the period's draws holding the number
    double sumXY = 0; // sums of the products of the deviations from the means
    double sumXX = 0;
    double sumYY = 0;
    double slope = 0;
    double intercept = 0;
    double covariance = 0;
    double deviationX = 0;
    double deviationY = 0;
    // Absent when the number was drawn in none or in all of the period's draws: a constant
    // has no correlation with anything.
    std::optional<double> correlation;
    double lineEnd = 0;    // the fitted value at the period's last draw
    double shownSlope = 0; // the slope as read back from the line's two ends

    // The texts exactly as built; the chart draws a fixed number of characters of each.
    std::string correlationText; // padded to 8
    std::string percentText;     // "{", the square of the correlation in percent, "%}"
    std::string regressionText;  // slope in hits per thousand draws, padded to 7
    std::string frequencyText;   // share in percent padded to 5, then "%"

    // The fitted line, scaled so that a value of 1 is as tall as a hit mark. Its right end sits
    // on the period's own base line, so the five lines stand one above the other.
    int lineLeftX = 0;
    int lineLeftY = 0;
    int lineRightX = 0;
    int lineRightY = 0;
};

struct RegressionAnalysis
{
    int testedNumber = 1;
    // Per RecentTable row 1..208 (slot 0 unused): how many of its cells hold the tested number.
    // Each such cell gets a mark; the row counts as a hit when this is above 0.
    std::array<int, DrawHistory::ringSize + 1> hitCells{};
    std::array<RegressionPeriod, 5> periods;
};

// Everything the Regression Analyzer shows for the session's tested number, from the latest
// 208 draws. The chart does not depend on the session's period.
RegressionAnalysis analyseRegression(const DrawHistory& history, const SessionState& session);

// The Regression Analyzer for a screen reader: the tested number and the figures of each
// period's row, the expected frequency included.
ViewDescription describeRegressionAnalyzer(const DescribedView& view);

} // namespace lotto
