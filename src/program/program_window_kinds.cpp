#include "program_window_kinds.h"

#include "core/random_pick.h"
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

namespace lotto {

ProgramWindow* ProgramWindowKinds::create(ViewKind kind, ProgramWindow& parent,
                                          ProgramState& state) const
{
    switch (kind) {
    case ViewKind::frequencyAnalyzer:
        return new FrequencyAnalyzerWindow(state, parent);
    case ViewKind::regressionAnalyzer:
        return new RegressionAnalyzerWindow(state, parent);
    case ViewKind::conjunctionAnalyzer:
        return new ConjunctionAnalyzerWindow(state, parent);
    case ViewKind::overdueChart:
        return new OverdueChartWindow(state, parent);
    case ViewKind::chartDateSelect:
    case ViewKind::entryDateSelect:
    case ViewKind::graphDateSelect:
        return new DateSelectWindow(state, parent, kind);
    case ViewKind::patterns:
        return new PatternsWindow(state, parent);
    case ViewKind::skippingTable:
        return new SkippingTableWindow(state, parent);
    case ViewKind::randomGenerator:
        return new RandomGeneratorWindow(state, parent);
    case ViewKind::frequencyChart:
        return new FrequencyChartWindow(state, parent);
    case ViewKind::trendGraph:
        return new TrendGraphWindow(state, parent);
    case ViewKind::drawEntry:
        return new DrawEntryWindow(state, parent);
    case ViewKind::none:
        break;
    }
    throw std::invalid_argument("no analysis window of kind 0");
}

void ProgramWindowKinds::pickRandomNumbers(RandomPicks& picks) const
{
    lotto::pickRandomNumbers(picks);
}

} // namespace lotto
