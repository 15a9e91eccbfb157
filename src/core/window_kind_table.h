#pragma once

#include "command_ids.h"
#include "conjunction_analysis.h"
#include "date_select_analysis.h"
#include "frequency_analysis.h"
#include "frequency_chart_analysis.h"
#include "overdue_analysis.h"
#include "patterns_analysis.h"
#include "random_pick.h"
#include "regression_analysis.h"
#include "session_state.h"
#include "skipping_table_analysis.h"
#include "trend_graph_analysis.h"
#include "view_description.h"

#include <array>
#include <cstddef>
#include <span>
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

// Where a window's opening button stands on the main window, in client coordinates.
struct MainButtonPlace
{
    const char* caption = nullptr; // none: the kind has no main-window button
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The name the command line draws a window by, and its place in the list of names.
struct RenderName
{
    std::string_view name; // empty: the window is not drawn from the command line
    int place = -1;
};

// How a window lets the user choose the period: the command of its first period (the period
// buttons from 717, or the "Time Period" menu from 101), one command for each of its periods.
struct PeriodChoice
{
    int firstCommand = 0; // 0: the window offers no period
    int count = 0;
};

// The draws a date selection chooses among.
enum class DateRange
{
    none,        // no date selection
    storedDraws, // any stored draw, from the first one on
    recentRows,  // the rows of the RecentTable: the latest 208 draws and the next Saturday
};

// What the program knows about one kind of window. The command table reads these facts
// instead of testing ranges of kinds or ids; the program makes each kind's window from the
// factory it keeps under the kind.
struct WindowKindInfo
{
    ViewKind kind;
    WindowLevel level;
    std::string_view title;
    std::string_view menu;                 // its menu resource
    int openCommand = 0;                   // the button that opens it, or 0
    MainButtonPlace button{};              // that button on the main window
    ViewKind parent = ViewKind::none;      // the kind it opens over (none: the main window)
    ViewKind secondLevel = ViewKind::none; // a date selection's chart or entry window (1020)
    int refreshCommand = 0;                // the refresh command 11115..11118 it answers, or 0
    int helpItem = 0;          // its own Help item, greyed while a window stands over it
    bool resetsPeriod = false; // opening it sets the period back to the four years
    bool stepsNumber =
        false; // Up, Down, + and - step its number (Number UP and DN, where it has them)
    bool refreshesNumber = false; // its refresh, not a repaint, shows a new number or period
    PeriodChoice periods{};       // the periods it offers to choose
    DateRange dates = DateRange::none;
    ViewDescriber describe = nullptr; // what a screen reader is told of it; none: nothing
    RenderName render{};
};

// One row per kind, in the order of the kinds' numbers.
inline constexpr WindowKindInfo windowKindTable[] = {
    {.kind = ViewKind::none,
     .level = WindowLevel::main,
     .title = "Marvane 'Lotto 6/48' Analyzer",
     .menu = "menum",
     .render = {.name = "main", .place = 0}},
    {.kind = ViewKind::frequencyAnalyzer,
     .level = WindowLevel::first,
     .title = "Frequency Analyzer",
     .menu = "menu1",
     .openCommand = cmd::openFrequencyAnalyzer,
     .button = {.caption = "Frequency Analyses", .x = 10, .y = 260, .width = 229, .height = 35},
     .helpItem = cmd::helpFrequencyAnalyzer,
     .resetsPeriod = true,
     .periods = {.firstCommand = cmd::periodButtonFirst, .count = 5},
     .describe = describeFrequencyAnalyzer,
     .render = {.name = "frequency-analyzer", .place = 1}},
    {.kind = ViewKind::regressionAnalyzer,
     .level = WindowLevel::first,
     .title = "Regression Analyzer",
     .menu = "menu2",
     .openCommand = cmd::openRegressionAnalyzer,
     .button = {.caption = "Regression Analyses", .x = 30, .y = 295, .width = 229, .height = 35},
     .helpItem = cmd::helpRegressionAnalyzer,
     .resetsPeriod = true,
     .stepsNumber = true,
     .describe = describeRegressionAnalyzer,
     .render = {.name = "regression-analyzer", .place = 2}},
    {.kind = ViewKind::conjunctionAnalyzer,
     .level = WindowLevel::first,
     .title = "Conjunction Analyzer",
     .menu = "menu3",
     .openCommand = cmd::openConjunctionAnalyzer,
     .button = {.caption = "Conjunction Analyses", .x = 50, .y = 330, .width = 229, .height = 35},
     .helpItem = cmd::helpConjunctionAnalyzer,
     .resetsPeriod = true,
     .stepsNumber = true,
     .periods = {.firstCommand = cmd::periodButtonFirst, .count = 5},
     .describe = describeConjunctionAnalyzer,
     .render = {.name = "conjunction-analyzer", .place = 3}},
    {.kind = ViewKind::overdueChart,
     .level = WindowLevel::first,
     .title = "'OVERDUE' Chart",
     .menu = "menu4",
     .openCommand = cmd::openOverdueChart,
     .button = {.caption = "'OVERDUE' Chart", .x = 70, .y = 365, .width = 229, .height = 35},
     .helpItem = cmd::helpOverdueChart,
     .resetsPeriod = true,
     .describe = describeOverdueChart,
     .render = {.name = "overdue-chart", .place = 4}},
    {.kind = ViewKind::chartDateSelect,
     .level = WindowLevel::first,
     .title = "Frequency Chart - Select Date",
     .menu = "menu5",
     .openCommand = cmd::openChartDateSelect,
     .button = {.caption = "Frequency Chart", .x = 90, .y = 400, .width = 229, .height = 35},
     .secondLevel = ViewKind::frequencyChart,
     .refreshCommand = cmd::refreshCalendar,
     .helpItem = cmd::helpChartDateSelect,
     .dates = DateRange::storedDraws,
     .describe = describeDateSelect},
    {.kind = ViewKind::patterns,
     .level = WindowLevel::first,
     .title = "Patterns",
     .menu = "menu6",
     .openCommand = cmd::openPatterns,
     .button = {.caption = "Patterns", .x = 399, .y = 260, .width = 229, .height = 35},
     .refreshCommand = cmd::refreshPatterns,
     .helpItem = cmd::helpPatterns,
     .resetsPeriod = true,
     .stepsNumber = true,
     .describe = describePatterns,
     .render = {.name = "patterns", .place = 6}},
    {.kind = ViewKind::entryDateSelect,
     .level = WindowLevel::first,
     .title = "Enter New or Change Old Data - Select Date",
     .menu = "menu7",
     .openCommand = cmd::openEntryDateSelect,
     .button = {.caption = "Enter New or Change Old Data",
                .x = 339,
                .y = 365,
                .width = 229,
                .height = 35},
     .secondLevel = ViewKind::drawEntry,
     .refreshCommand = cmd::refreshCalendar,
     .helpItem = cmd::helpEntryDateSelect,
     .dates = DateRange::recentRows,
     .describe = describeDateSelect},
    {.kind = ViewKind::graphDateSelect,
     .level = WindowLevel::first,
     .title = "Archives - Trend Graph Select Date",
     .menu = "menu8",
     .openCommand = cmd::openGraphDateSelect,
     .button =
         {.caption = "Archives and Trend Analyses", .x = 359, .y = 330, .width = 229, .height = 35},
     .secondLevel = ViewKind::trendGraph,
     .refreshCommand = cmd::refreshCalendar,
     .helpItem = cmd::helpGraphDateSelect,
     .dates = DateRange::storedDraws,
     .describe = describeDateSelect},
    {.kind = ViewKind::skippingTable,
     .level = WindowLevel::first,
     .title = "Skipping Habit Table",
     .menu = "menu9",
     .openCommand = cmd::openSkippingTable,
     .button = {.caption = "Skipping Habit Table", .x = 379, .y = 295, .width = 229, .height = 35},
     .refreshCommand = cmd::refreshSkippingTable,
     .helpItem = cmd::helpSkippingTable,
     .resetsPeriod = true,
     .stepsNumber = true,
     .refreshesNumber = true,
     .periods = {.firstCommand = cmd::timePeriodFirst, .count = 6},
     .describe = describeSkippingTable,
     .render = {.name = "skipping-table", .place = 5}},
    {.kind = ViewKind::randomGenerator,
     .level = WindowLevel::first,
     .title = "Random Numbers Generator",
     .menu = "menu0",
     .openCommand = cmd::openRandomGenerator,
     .button = {.caption = "Random Generator", .x = 319, .y = 400, .width = 229, .height = 35},
     .helpItem = cmd::helpRandomGenerator,
     .describe = describeRandomGenerator,
     .render = {.name = "random-generator", .place = 7}},
    {.kind = ViewKind::frequencyChart,
     .level = WindowLevel::second,
     .title = "Frequency Chart",
     .menu = "menu_1",
     .parent = ViewKind::chartDateSelect,
     .helpItem = cmd::helpFrequencyChartWindow,
     .describe = describeFrequencyChart,
     .render = {.name = "frequency-chart", .place = 8}},
    {.kind = ViewKind::trendGraph,
     .level = WindowLevel::second,
     .title = "Trend Graph",
     .menu = "menu_2",
     .parent = ViewKind::graphDateSelect,
     .helpItem = cmd::helpTrendGraphWindow,
     .stepsNumber = true,
     .describe = describeTrendGraph,
     .render = {.name = "trend-graph", .place = 9}},
    {.kind = ViewKind::drawEntry,
     .level = WindowLevel::second,
     .title = "Enter New Data",
     .menu = "menu_3",
     .parent = ViewKind::entryDateSelect,
     .refreshCommand = cmd::refreshEntry,
     .helpItem = cmd::helpDrawEntryWindow,
     .render = {.name = "entry", .place = 10}},
};

inline constexpr std::size_t windowKindCount = static_cast<std::size_t>(ViewKind::kindCount);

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

// A date selection that chooses among the rows of the RecentTable (the entry selection), where
// the selected row leads and the draw follows it.
constexpr bool selectsRecentRows(ViewKind kind)
{
    return kindInfo(kind).dates == DateRange::recentRows;
}

// A window the command line can draw, by the name it goes under there.
struct RenderableView
{
    std::string_view name;
    ViewKind kind;
};

namespace detail {
constexpr std::size_t renderableCount()
{
    std::size_t count = 0;
    for (const WindowKindInfo& info : windowKindTable)
        count += info.render.name.empty() ? 0 : 1;
    return count;
}

// The render names in the order of their places; a place without a name stays empty.
constexpr std::array<RenderableView, renderableCount()> renderableInOrder()
{
    std::array<RenderableView, renderableCount()> views{};
    for (const WindowKindInfo& info : windowKindTable)
        if (!info.render.name.empty() && info.render.place >= 0 &&
            info.render.place < static_cast<int>(views.size()))
            views[static_cast<std::size_t>(info.render.place)] = {info.render.name, info.kind};
    return views;
}

inline constexpr auto renderableViews = renderableInOrder();

constexpr bool renderPlacesDistinct()
{
    for (const RenderableView& view : renderableViews)
        if (view.name.empty())
            return false;
    return true;
}

constexpr bool kindTableInOrder()
{
    int expected = 0;
    for (const WindowKindInfo& info : windowKindTable)
        if (static_cast<int>(info.kind) != expected++)
            return false;
    return expected == static_cast<int>(windowKindCount);
}

// A date selection opens a second-level window and has draws to choose among; no other kind has.
constexpr bool dateSelectionsChooseDates()
{
    for (const WindowKindInfo& info : windowKindTable)
        if ((info.secondLevel != ViewKind::none) != (info.dates != DateRange::none))
            return false;
    return true;
}

// Each period choice stays within its family of commands: the five period buttons or the six
// items of the "Time Period" menu.
constexpr bool periodsWithinTheirCommands()
{
    for (const WindowKindInfo& info : windowKindTable) {
        const PeriodChoice& periods = info.periods;
        const int last = periods.firstCommand + periods.count - 1;
        const bool fits =
            periods.firstCommand == 0 ||
            (periods.firstCommand == cmd::periodButtonFirst && last <= cmd::periodButtonLast) ||
            (periods.firstCommand == cmd::timePeriodFirst && last <= cmd::timePeriodLast);
        if (!fits || (periods.firstCommand != 0 && periods.count < 1))
            return false;
    }
    return true;
}
} // namespace detail
static_assert(detail::kindTableInOrder(), "one row per kind, in the order of the kinds");
static_assert(detail::dateSelectionsChooseDates(), "a date selection has its range of draws");
static_assert(detail::periodsWithinTheirCommands(), "a period choice within its commands");
static_assert(detail::renderPlacesDistinct(), "every render name has a place of its own");

// main, frequency-analyzer, ..., entry: every window whose picture the command line draws, by
// its name there, in the order the command line lists them.
constexpr std::span<const RenderableView> renderableKinds()
{
    return detail::renderableViews;
}

} // namespace lotto
