#pragma once

#include "bar_chart_layout.h"
#include "data/draw.h"
#include "view_description.h"

#include <array>
#include <string>
#include <vector>

namespace lotto {

class DrawHistory;
struct SessionState;

// Everything the frequency chart shows: the counts of the numbers from the first draw up to
// and including the selected one, stretched from the lowest count to the highest.
struct FrequencyChartAnalysis
{
    std::array<int, highestNumber + 1> counts{}; // by number 1..48; slot 0 collects empty places
    int maximum = 1;                             // at least 1
    int minimum = 32000;
    double scale = 0.0; // pixels of bar height per count, at least 0.1
    int labelStep = 1;
    std::vector<BarScaleMark> marks; // from the lowest count upward, labels of four characters
    std::string minimumText;         // the minimum in four characters, at the scale's foot
    std::array<BarChartBar, highestNumber + 1> bars{}; // by number 1..48
    std::string fromText = "Saturday May 5, 1990";     // the first draw, always the first counted
    std::string toText; // the selected draw's date and how many draws are counted
};

// Counts every number over archive entries 0..session.selectedDraw and lays out the chart. It
// does not draw and reads nothing but its arguments.
FrequencyChartAnalysis analyseFrequencyChart(const DrawHistory& history,
                                             const SessionState& session);

// The Frequency Chart for a screen reader: the dates it counts from and up to, with the draw
// count, and the count of every number.
ViewDescription describeFrequencyChart(const DescribedView& view);

} // namespace lotto
