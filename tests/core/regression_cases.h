#pragma once

// The histories the regression chart is checked on, with what each of its five rows must show.
// The window test draws them, the analysis test computes them.

#include "core/colour.h"
#include "data/draw_history.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace lotto {

// The five rows of the chart, top to bottom.
struct RegressionPeriodLook
{
    const char* label;
    Colour colour;
    int firstRow;
};

inline constexpr RegressionPeriodLook regressionPeriods[] = {
    {"Past 4 Years", colours::blue, 1},       {"Past 2 Years", colours::darkGreen, 105},
    {"Past Year", colours::grey, 157},        {"Past 6 Months", colours::red, 183},
    {"Past 3 Months", colours::magenta, 196},
};

// What one period's row shows, as the user reads it: the bare figures, and the y of the left
// end of its line (its right end is always (629, base)).
struct ExpectedRow
{
    std::string regression;
    std::string correlation;
    std::string percent;
    std::string frequency;
    int lineLeftY;
};
using ExpectedRows = std::array<ExpectedRow, 5>;

inline std::string padded(const std::string& text, std::size_t width)
{
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// The rows of the RecentTable holding `number`, read straight from the table.
inline std::vector<int> rowsHolding(const DrawHistory& history, int number)
{
    std::vector<int> rows;
    for (int row = 1; row <= 208; ++row)
        for (int column = 1; column <= 6; ++column)
            if (history.recent(row, column) == number)
                rows.push_back(row);
    return rows;
}

// Number 1 of the built-in history.
inline const ExpectedRows builtInNumberOneRows{{
    {"0.13", "0.0242", "0.059", "12.50", 305},
    {"-0.02", "-0.0014", "0.000", "14.42", 262},
    {"-3.63", "-0.1439", "2.072", "17.31", 178},
    {"-3.42", "-0.0962", "0.926", "7.69", 171},
    {"-32.97", "-0.4629", "21.429", "7.69", 46},
}};

// The last row for a number the three months never drew; number 2 of the built-in history is
// one.
inline const ExpectedRow neverDrawnInThreeMonths{"0.00", "--.---", "--.---", "0.00", 161};

// 208 weekly draws: number 1 in the rows of `hits`, six zeros in the rows of `empty`, other
// numbers elsewhere. The RecentTable then holds draw r - 1 in row r.
inline DrawHistory historyWithHits(const std::set<int>& hits, const std::set<int>& empty)
{
    std::vector<Draw> draws;
    for (int row = 1; row <= 208; ++row) {
        Draw d;
        if (!empty.contains(row))
            d.numbers = hits.contains(row) ? std::array<std::uint8_t, 6>{1, 10, 20, 30, 40, 48}
                                           : std::array<std::uint8_t, 6>{2, 11, 21, 31, 41, 47};
        draws.push_back(d);
    }
    return DrawHistory(std::move(draws));
}

inline std::set<int> everyRow()
{
    std::set<int> rows;
    for (int row = 1; row <= 208; ++row)
        rows.insert(row);
    return rows;
}

struct RegressionSmallHistory
{
    const char* name;
    std::set<int> hits;
    std::set<int> empty;
    ExpectedRows rows;

    // The rows that hold number 1.
    std::vector<int> hitRows() const
    {
        std::vector<int> rows;
        for (int row : hits)
            if (!empty.contains(row))
                rows.push_back(row);
        return rows;
    }
};

// Histories the built-in one never shows. Number 1 is tested; the figures follow from the hit
// rows alone.
inline std::vector<RegressionSmallHistory> regressionSmallHistories()
{
    return {
        {"every week empty (no number ever drawn)",
         {},
         everyRow(),
         {{{"0.00", "--.---", "--.---", "0.00", 297},
           {"0.00", "--.---", "--.---", "0.00", 263},
           {"0.00", "--.---", "--.---", "0.00", 229},
           {"0.00", "--.---", "--.---", "0.00", 195},
           neverDrawnInThreeMonths}}},
        {"drawn in every draw: no spread, and 100.00 fills the whole frequency column",
         everyRow(),
         {},
         {{{"0.00", "--.---", "--.---", "100.00", 297},
           {"0.00", "--.---", "--.---", "100.00", 263},
           {"0.00", "--.---", "--.---", "100.00", 229},
           {"0.00", "--.---", "--.---", "100.00", 195},
           {"0.00", "--.---", "--.---", "100.00", 161}}}},
        {"drawn in every draw but an empty week, which counts as a draw without it",
         everyRow(),
         {26},
         {{{"0.10", "0.0909", "0.826", "99.52", 303},
           {"0.00", "--.---", "--.---", "100.00", 263},
           {"0.00", "--.---", "--.---", "100.00", 229},
           {"0.00", "--.---", "--.---", "100.00", 195},
           {"0.00", "--.---", "--.---", "100.00", 161}}}},
        // Row 104 lies just before the middle of the four years, so the slope is -1/1499784
        // (-0.00067 per thousand draws), and the later periods never see the number.
        {"one hit just before the middle: a slope that rounds to -0.00",
         {104},
         {},
         {{{"-0.00", "-0.0006", "0.000", "0.48", 297},
           {"0.00", "--.---", "--.---", "0.00", 263},
           {"0.00", "--.---", "--.---", "0.00", 229},
           {"0.00", "--.---", "--.---", "0.00", 195},
           neverDrawnInThreeMonths}}},
        // Three hits in the middle of the three months have no trend there; the one-pass sums
        // leave a residue of about -1e-17, shown with its sign.
        {"hits in the middle of the three months: a correlation that rounds to -0.0000",
         {201, 202, 203},
         {},
         {{{"0.39", "0.1964", "3.859", "1.44", 318},
           {"1.46", "0.2612", "6.823", "2.88", 303},
           {"4.99", "0.3215", "10.335", "5.77", 298},
           {"13.33", "0.3130", "9.797", "11.54", 288},
           {"-0.00", "-0.0000", "0.000", "23.08", 161}}}},
    };
}

} // namespace lotto
