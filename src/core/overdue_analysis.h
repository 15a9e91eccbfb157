#pragma once

#include "data/draw.h"
#include "view_description.h"

#include <array>
#include <string>

namespace lotto {

class DrawHistory;

// The rating axis has 33 pixels per unit, so the highest score rates about 10.
inline constexpr int pixelsPerRating = 33;

// The ratings of the 'OVERDUE' Chart: how far each number's drawing frequency has fallen behind
// one draw in eight over the last four years, newer draws weighing more.
struct OverdueAnalysis
{
    // Per number 1..48 (slot 0 unused), after the shift that puts the lowest score at 0 (when
    // any score was negative).
    std::array<double, highestNumber + 1> overdueScore{};
    // The lowest and highest score before that shift.
    double lowestScore = 0;
    double highestScore = 0;
    // The range the bars are scaled to: low is never above 0, and is exactly 0 after a shift.
    double low = 0;
    double high = 0;
    int scale = 1;        // pixels per score unit
    double barFactor = 0; // a quarter of the scale: bars grow in steps of 4 pixels
    // Per number 1..48: the bar's height in pixels, a multiple of 4, at most 328.
    std::array<int, highestNumber + 1> barHeight{};
};

// The largest whole number of pixels per score unit that keeps a spread of `spread` score units
// within the 331 pixels of the plot, at least 1. The scale is held in 16 bits, so a spread too
// small for that stops at the largest scale that fits; a spread of 0 (every number rated the
// same) gets the scale 1.
int overdueScale(double spread);

// Everything the 'OVERDUE' Chart shows, from the latest 208 draws alone.
OverdueAnalysis analyseOverdue(const DrawHistory& history);

// The rating the chart shows for `number` on its 0-to-10 axis: the bar's height over the 33
// pixels of one rating unit, with one decimal ("9.9").
std::string overdueRatingText(const OverdueAnalysis& chart, int number);

// The overdue chart for a screen reader: the rating of every number, as its bar shows it.
ViewDescription describeOverdueChart(const DescribedView& view);

} // namespace lotto
