#pragma once

#include "data/draw.h"
#include "view_description.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lotto {

class DrawHistory;
struct SessionState;

// A labelled step of the chart's vertical scale, `height` pixels above the axis.
struct ConjunctionScaleLabel
{
    int height = 0;
    std::string text; // the count it stands for, three characters
};

// The bar of one number other than the tested one: from the axis up to `top` (356, just below
// the axis, when its count is the lowest one); `guide` when a dotted line carries its height
// over to the scale.
struct ConjunctionBar
{
    int number = 0;
    int x = 0;
    int top = 0;
    bool guide = false;
};

// Everything the conjunction chart shows for one period and tested number.
struct ConjunctionAnalysis
{
    int testedNumber = 1;
    // By number 0..48: how often each number was drawn together with the tested number. Slot 0
    // collects the cells that hold no number; the tested number's own slot is 0.
    std::array<int, highestNumber + 1> pairCounts{};
    int drawnCount = 0; // draws of the period that hold the tested number
    int high = 1;       // H: the highest count of the other numbers, at least 1
    int low = 0;        // L: the lowest count of the other numbers
    int scale = 1;      // S: pixels of bar height per count
    int labelStep = 1;  // T: the scale is labelled at the multiples of this count
    std::string_view title;
    std::string testedText;     // two characters
    std::string drawnText;      // three characters
    std::string_view timesWord; // "Time" or "Times"
    std::string lowText;        // L as three characters, at the foot of the scale
    std::vector<ConjunctionScaleLabel> scaleLabels;
    std::vector<ConjunctionBar> bars; // from 48 down to 1, without the tested number
};

// The click band: the bars' columns, from below the heading down to the two label rows.
constexpr int bandLeft = 50;
constexpr int bandRight = 625;
constexpr int bandTop = 31;
constexpr int bandBottom = 392;

// No click is pending while pickX holds this value.
inline constexpr int noPick = 1000;

// The number whose column holds the chart x coordinate of an accepted click (50..625).
int numberAtPick(int pickX);

// The tested number while the window keeps `pickX`: the number of a pending pick (`pickX`
// below 650), otherwise `testedNumber` as it is.
int pickedNumber(int pickX, int testedNumber);

// Counts, over the RecentTable rows of `session.period` (1..5), the draws that hold
// `session.testedNumber` and the numbers drawn with it, and lays out the chart. It does not
// draw and changes nothing.
ConjunctionAnalysis analyseConjunction(const DrawHistory& history, const SessionState& session);

// The Conjunction Analyzer for a screen reader: its title, the tested number and how often every
// other number was drawn with it.
ViewDescription describeConjunctionAnalyzer(const DescribedView& view);

} // namespace lotto
