// The Patterns window: its whole paint and the in-place refresh of the map (1 248 marks), each
// beside the same primitives drawn straight with QPainter. The map reads the latest 208 draws
// only, so the largest history must cost what the built-in one does.
#include "core/command_ids.h"
#include "paint_bench_support.h"

namespace lotto {
namespace {

constexpr BenchedWindow patterns{"Patterns", ViewKind::patterns};

void refresh(benchmark::State& state, OpenWindow& open)
{
    runCommand(state, open, cmd::refreshPatterns);
}

void refreshBaseline(benchmark::State& state, OpenWindow& open)
{
    runCommandBaseline(state, open, cmd::refreshPatterns);
}

[[maybe_unused]] const bool registered =
    registerPaintBenchmarks(patterns) && registerWindowBenchmark(patterns, "refresh", refresh) &&
    registerWindowBenchmark(patterns, "refreshBaseline", refreshBaseline);

} // namespace
} // namespace lotto
