#pragma once

#include "view_description.h"

#include <string>
#include <vector>

namespace lotto {

class DrawHistory;
struct SessionState;

struct TrendPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const TrendPoint&) const = default;
};

// Everything the trend graph shows: the header texts and the running score of the tested
// number from the selected draw on, over at most 600 draws.
struct TrendGraphAnalysis
{
    int first = 0; // the first draw plotted
    int span = 0;  // the draws from the first plotted one to the last stored one
    int last = 0;  // the last draw plotted
    std::string countText;
    std::string fromText;
    std::string toText;
    std::string numberLabel;
    // The curve's points, starting at (7, 220) on the zero line, one pixel to the right per
    // draw: up 7 for a draw holding the tested number, down 1 for any other (an empty week too).
    std::vector<TrendPoint> curve;
};

// Plots draws selectedDraw .. selectedDraw + 599 of the archive, stopping at selectionEnd. It
// does not draw and reads nothing but its arguments.
TrendGraphAnalysis analyseTrendGraph(const DrawHistory& history, const SessionState& session);

// Where `point` stands on the scale labelled "- 9" to "+ 9" at the graph's right, one unit
// for each 18 pixels above the zero line, with one decimal: a point 7 pixels up is "0.4".
std::string trendLevelText(const TrendPoint& point);

// The Trend Graph for a screen reader: how many draws it plots, the dates it runs from and to,
// the tested number, and the level of the curve at each draw plotted.
ViewDescription describeTrendGraph(const DescribedView& view);

} // namespace lotto
