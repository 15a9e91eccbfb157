#pragma once

#include "command_ids.h"
#include "session_state.h"

#include <string_view>

namespace lotto {

// How deep a window stands: the main window, a window opened by a main-window button, or a
// window opened from a date selection.
enum class WindowLevel
{
    main,
    first,
    second
};

// What the program knows about one kind of window. The command table reads these facts
// instead of testing ranges of kinds or ids.
struct WindowKindInfo
{
    ViewKind kind;
    int openCommand; // the button that opens it, or 0
    WindowLevel level;
    ViewKind parent;      // the kind it opens over (none: the main window)
    ViewKind secondLevel; // a date selection's chart or entry window (1020), or none
    int refreshCommand;   // the refresh command 11115..11118 it answers, or 0
    int helpItem;         // its own Help item, greyed while a window stands over it
    bool resetsPeriod;    // opening it sets the period back to the four years
    std::string_view title;
    std::string_view menu; // its menu resource
};

// One row per kind, in the order of the kinds' numbers.
inline constexpr WindowKindInfo windowKindTable[] = {
    {ViewKind::none, 0, WindowLevel::main, ViewKind::none, ViewKind::none, 0, 0, false,
     "Marvane 'Lotto 6/48' Analyzer", "menum"},
    {ViewKind::frequencyAnalyzer, cmd::openFrequencyAnalyzer, WindowLevel::first, ViewKind::none,
     ViewKind::none, 0, cmd::helpFrequencyAnalyzer, true, "Frequency Analyzer", "menu1"},
    {ViewKind::regressionAnalyzer, cmd::openRegressionAnalyzer, WindowLevel::first, ViewKind::none,
     ViewKind::none, 0, cmd::helpRegressionAnalyzer, true, "Regression Analyzer", "menu2"},
    {ViewKind::conjunctionAnalyzer, cmd::openConjunctionAnalyzer, WindowLevel::first,
     ViewKind::none, ViewKind::none, 0, cmd::helpConjunctionAnalyzer, true, "Conjunction Analyzer",
     "menu3"},
    {ViewKind::overdueChart, cmd::openOverdueChart, WindowLevel::first, ViewKind::none,
     ViewKind::none, 0, cmd::helpOverdueChart, true, "'OVERDUE' Chart", "menu4"},
    {ViewKind::chartDateSelect, cmd::openChartDateSelect, WindowLevel::first, ViewKind::none,
     ViewKind::frequencyChart, cmd::refreshCalendar, cmd::helpChartDateSelect, false,
     "Frequency Chart - Select Date", "menu5"},
    {ViewKind::patterns, cmd::openPatterns, WindowLevel::first, ViewKind::none, ViewKind::none,
     cmd::refreshPatterns, cmd::helpPatterns, true, "Patterns", "menu6"},
    {ViewKind::entryDateSelect, cmd::openEntryDateSelect, WindowLevel::first, ViewKind::none,
     ViewKind::drawEntry, cmd::refreshCalendar, cmd::helpEntryDateSelect, false,
     "Enter New or Change Old Data - Select Date", "menu7"},
    {ViewKind::graphDateSelect, cmd::openGraphDateSelect, WindowLevel::first, ViewKind::none,
     ViewKind::trendGraph, cmd::refreshCalendar, cmd::helpGraphDateSelect, false,
     "Archives - Trend Graph Select Date", "menu8"},
    {ViewKind::skippingTable, cmd::openSkippingTable, WindowLevel::first, ViewKind::none,
     ViewKind::none, cmd::refreshSkippingTable, cmd::helpSkippingTable, true,
     "Skipping Habit Table", "menu9"},
    {ViewKind::randomGenerator, cmd::openRandomGenerator, WindowLevel::first, ViewKind::none,
     ViewKind::none, 0, cmd::helpRandomGenerator, false, "Random Numbers Generator", "menu0"},
    {ViewKind::frequencyChart, 0, WindowLevel::second, ViewKind::chartDateSelect, ViewKind::none, 0,
     cmd::helpFrequencyChartWindow, false, "Frequency Chart", "menu_1"},
    {ViewKind::trendGraph, 0, WindowLevel::second, ViewKind::graphDateSelect, ViewKind::none, 0,
     cmd::helpTrendGraphWindow, false, "Trend Graph", "menu_2"},
    {ViewKind::drawEntry, 0, WindowLevel::second, ViewKind::entryDateSelect, ViewKind::none,
     cmd::refreshEntry, cmd::helpDrawEntryWindow, false, "Enter New Data", "menu_3"},
};

constexpr const WindowKindInfo& kindInfo(ViewKind kind)
{
    return windowKindTable[static_cast<int>(kind)];
}

// The kind whose window `command` opens, or nullptr.
constexpr const WindowKindInfo* kindOpenedBy(int command)
{
    for (const WindowKindInfo& info : windowKindTable)
        if (info.openCommand != 0 && info.openCommand == command)
            return &info;
    return nullptr;
}

constexpr bool isDateSelect(ViewKind kind)
{
    return kindInfo(kind).secondLevel != ViewKind::none;
}

constexpr bool isSecondLevel(ViewKind kind)
{
    return kindInfo(kind).level == WindowLevel::second;
}

namespace detail {
constexpr bool kindTableInOrder()
{
    int expected = 0;
    for (const WindowKindInfo& info : windowKindTable)
        if (static_cast<int>(info.kind) != expected++)
            return false;
    return expected == static_cast<int>(ViewKind::drawEntry) + 1;
}
} // namespace detail
static_assert(detail::kindTableInOrder(), "one row per kind, in the order of the kinds");

} // namespace lotto
