/*
 * Turns a ViewKind into a new analysis window. create uses the kind's value as an index into a
 * table of factory functions, each an instance of the make template for one window class, and a
 * compile-time check keeps that table in step with windowKindTable. Random picks are passed on to
 * a free function.
 */
#include "program_window_kinds.h"

#include "core/random_pick.h"
#include "core/window_kind_table.h"
#include "windows/conjunction_analyzer_window.h"
#include "windows/date_select_window.h"
#include "windows/draw_entry_window.h"
#include "windows/frequency_analyzer_window.h"
#include "windows/frequency_chart_window.h"
#include "windows/overdue_chart_window.h"
#include "windows/patterns_window.h"
#include "windows/random_generator_window.h"
#include "windows/regression_analyzer_window.h"
#include "windows/skipping_table_window.h"
#include "windows/trend_graph_window.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace lotto {

namespace {

using WindowFactory = ProgramWindow* (*)(ProgramState& state, ProgramWindow& parent, ViewKind kind);

// Makes the window class that serves a kind; the date selections share one class and are told
// their kind.
template <class Window>
ProgramWindow* make(ProgramState& state, ProgramWindow& parent, ViewKind kind)
{
    // The branch is chosen at compile time, so a class without the three-argument constructor
    // still compiles. DateSelectWindow is given the kind; FrequencyChartWindow, for one, names its
    // own and gets two arguments.
    if constexpr (std::is_constructible_v<Window, ProgramState&, ProgramWindow&, ViewKind>)
        return new Window(state, parent, kind);
    else
        return new Window(state, parent);
}

struct KindFactory
{
    ViewKind kind;
    WindowFactory make;
};

// The class of each kind of analysis window, in the order of the window kind table.
constexpr KindFactory factories[] = {
    {.kind = ViewKind::none, .make = nullptr}, // the main window is made by the program itself
    {.kind = ViewKind::frequencyAnalyzer, .make = make<FrequencyAnalyzerWindow>},
    {.kind = ViewKind::regressionAnalyzer, .make = make<RegressionAnalyzerWindow>},
    {.kind = ViewKind::conjunctionAnalyzer, .make = make<ConjunctionAnalyzerWindow>},
    {.kind = ViewKind::overdueChart, .make = make<OverdueChartWindow>},
    {.kind = ViewKind::chartDateSelect, .make = make<DateSelectWindow>},
    {.kind = ViewKind::patterns, .make = make<PatternsWindow>},
    {.kind = ViewKind::entryDateSelect, .make = make<DateSelectWindow>},
    {.kind = ViewKind::graphDateSelect, .make = make<DateSelectWindow>},
    {.kind = ViewKind::skippingTable, .make = make<SkippingTableWindow>},
    {.kind = ViewKind::randomGenerator, .make = make<RandomGeneratorWindow>},
    {.kind = ViewKind::frequencyChart, .make = make<FrequencyChartWindow>},
    {.kind = ViewKind::trendGraph, .make = make<TrendGraphWindow>},
    {.kind = ViewKind::drawEntry, .make = make<DrawEntryWindow>},
};

constexpr bool oneFactoryPerKind()
{
    // The lengths are compared first so that the loop cannot index past the end of factories.
    if (std::size(factories) != windowKindCount)
        return false;
    for (std::size_t i = 0; i < windowKindCount; ++i)
        if (factories[i].kind != windowKindTable[i].kind)
            return false;
    return true;
}
static_assert(oneFactoryPerKind(), "one factory per analysis window kind, in the kinds' order");

} // namespace

ProgramWindow* ProgramWindowKinds::create(ViewKind kind, ProgramWindow& parent,
                                          ProgramState& state) const
{
    // A negative kind would become a huge index here, so the upper bound catches it too. Index 0
    // is refused because its factory is null.
    const auto index = static_cast<std::size_t>(kind);
    if (index == 0 || index >= std::size(factories))
        throw std::invalid_argument("no analysis window of kind " + std::to_string(index));
    // The row is found by position alone, so a kind's value must equal its place in the table.
    return factories[index].make(state, parent, kind);
}

void ProgramWindowKinds::pickRandomNumbers(RandomPicks& picks) const
{
    // The qualifier is needed: the bare name would find this member function first and recurse
    // without end.
    lotto::pickRandomNumbers(picks);
}

} // namespace lotto
