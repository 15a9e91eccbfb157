#pragma once

#include "data/draw.h"
#include "view_description.h"

#include <array>
#include <string>

namespace lotto {

class DrawHistory;

// The map of the last four years: one column per RecentTable row 1..208 and one row per number.
inline constexpr int patternColumns = 208;
inline constexpr int patternMarkCount = patternColumns * numbersPerDraw;
inline constexpr int patternMarkHeight = 6;

// The x of the column of RecentTable row 1..208.
constexpr int patternColumnX(int row)
{
    return 3 * row + 5;
}
// The top of the mark of number n; a cell holding 0 gets the place just above number 1's row.
constexpr int patternMarkTop(int number)
{
    return 7 * number + 18;
}

// Clicks at these client rows pick a number: each number's six mark rows and the row above.
inline constexpr int patternClickTop = 24;
inline constexpr int patternClickBottom = 359;
constexpr bool inPatternClickBand(int y)
{
    return y >= patternClickTop && y <= patternClickBottom;
}

// The number whose click band holds y, or 0 when y lies above or below the band.
int patternNumberAt(int y);

// The indicated number as it is drawn: always three characters, so that the blanks cover
// whatever a number of the other width left.
std::string indicatedNumberText(int number);

// One mark of the map, in the order the cells are read: row by row, each row's six cells in
// the order stored.
struct PatternMark
{
    int x = 0;
    int top = 0;
    bool indicated = false; // the cell holds the tested number
};

// Every mark of RecentTable rows 1..208, the marks of `testedNumber` indicated. Reads nothing
// but the RecentTable, so it costs the same however long the history is.
std::array<PatternMark, patternMarkCount> patternMarks(const DrawHistory& history,
                                                       int testedNumber);

// The Patterns window for a screen reader: the tested number and the numbers of each week of
// the RecentTable.
ViewDescription describePatterns(const DescribedView& view);

} // namespace lotto
