// The Skipping Habit Table: its whole paint (grid, count and table) and the in-place refresh
// of the table over the whole archive, each beside the same primitives drawn straight with
// QPainter, at the built-in and at the largest history.
#include "core/command_ids.h"
#include "core/skipping_table_analysis.h"
#include "data/draw_history.h"
#include "paint_bench_support.h"

namespace lotto {
namespace {

constexpr BenchedWindow skippingTable{"SkippingTable", ViewKind::skippingTable};
// "Since May 5, 1990": every draw of the archive is read.
constexpr BenchedWindow wholeArchive{
    "SkippingTable", ViewKind::skippingTable,
    [](SessionState& session, const DrawHistory&) { session.period = 6; }};

void refresh(benchmark::State& state, OpenWindow& open)
{
    runCommand(state, open, cmd::refreshSkippingTable);
}

void refreshBaseline(benchmark::State& state, OpenWindow& open)
{
    runCommandBaseline(state, open, cmd::refreshSkippingTable);
}

// The count alone, to tell its share of the refresh from the drawing's.
void countOnly(benchmark::State& state, OpenWindow& open)
{
    for (auto _ : state) {
        const SkippingTable table = countSkips(open.state.history, 1, 6);
        benchmark::DoNotOptimize(table);
    }
}

[[maybe_unused]] const bool registered =
    registerPaintBenchmarks(skippingTable) &&
    registerWindowBenchmark(wholeArchive, "refresh", refresh) &&
    registerWindowBenchmark(wholeArchive, "refreshBaseline", refreshBaseline) &&
    registerWindowBenchmark(wholeArchive, "countOnly", countOnly);

} // namespace
} // namespace lotto
