#pragma once

#include "bar_chart_layout.h"
#include "data/draw.h"
#include "view_description.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lotto {

class DrawHistory;
struct SessionState;

// Everything the frequency chart shows for one period, computed from the RecentTable alone.
struct FrequencyAnalysis
{
    std::array<int, highestNumber + 1> counts{}; // by number 1..48; slot 0 is never used
    int high = 1;                                // H: the highest count, at least 1
    int low = 0;                                 // L: the lowest count
    int scale = 1;                               // S: pixels of bar height per draw
    int labelStep = 1; // T: the scale is labelled at the multiples of this count
    std::string_view title;
    std::string lowText;                  // L as three characters, at the foot of the scale
    std::vector<BarScaleMark> scaleMarks; // labelled in three characters
    std::array<BarChartBar, highestNumber + 1> bars{}; // by number 1..48
};

// Counts each number over the RecentTable rows of `session.period` (1..5) and lays out the
// chart. It does not draw and reads nothing but its arguments.
FrequencyAnalysis analyseFrequency(const DrawHistory& history, const SessionState& session);

// The Frequency Analyzer for a screen reader: its title and the count of every number.
ViewDescription describeFrequencyAnalyzer(const DescribedView& view);

} // namespace lotto
