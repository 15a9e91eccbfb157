#pragma once

#include "bar_chart_layout.h"
#include "data/draw.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lotto {

class DrawHistory;
struct SessionState;

// One step of the chart's vertical scale, `height` pixels above the axis, standing for
// `count`. Counts that are a multiple of the label step carry their label and a long tick.
struct FrequencyScaleMark
{
    int height = 0;
    int count = 0;
    bool labelled = false;
    std::string label; // three characters when labelled
};

// Everything the frequency chart shows for one period, computed from the RecentTable alone.
struct FrequencyAnalysis
{
    std::array<int, highestNumber + 1> counts{}; // by number 1..48; slot 0 is never used
    int high = 1;                                // H: the highest count, at least 1
    int low = 0;                                 // L: the lowest count
    int scale = 1;                               // S: pixels of bar height per draw
    int labelStep = 1; // T: the scale is labelled at the multiples of this count
    std::string_view title;
    std::string lowText; // L as three characters, at the foot of the scale
    std::vector<FrequencyScaleMark> scaleMarks;
    std::array<BarChartBar, highestNumber + 1> bars{}; // by number 1..48
};

// Counts each number over the RecentTable rows of `session.period` (1..5) and lays out the
// chart. It does not draw and reads nothing but its arguments.
FrequencyAnalysis analyseFrequency(const DrawHistory& history, const SessionState& session);

} // namespace lotto
