#pragma once

namespace lotto {

// Which window is the innermost open one.
enum class ViewKind : int
{
    none = 0,
    frequencyAnalyzer = 1,
    regressionAnalyzer = 2,
    conjunctionAnalyzer = 3,
    overdueChart = 4,
    chartDateSelect = 5,
    patterns = 6,
    entryDateSelect = 7,
    graphDateSelect = 8,
    skippingTable = 9,
    randomGenerator = 10,
    frequencyChart = 11,
    trendGraph = 12,
    drawEntry = 13,
    kindCount // not a kind: how many kinds there are, the main window's included
};

// State shared by all windows for the whole run.
struct SessionState
{
    ViewKind activeView = ViewKind::none;
    int testedNumber = 1; // 1..48
    int period = 1;       // 1..6
    int selectedDraw = 0; // archive index shown by a date selection window
    int selectionEnd = 0; // one past the last selectable index (chart and graph selections)
    int selectedRow = 0;  // RecentTable row 1..209 (entry selection)
};

} // namespace lotto
