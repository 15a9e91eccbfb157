// The calendar refresh of a date selection window (date, month page of 42 cells and the six
// numbers), drawn straight into the window surface as a moving command does, and alone.
#include "core/command_ids.h"
#include "paint_bench_support.h"

namespace lotto {
namespace {

constexpr BenchedWindow chartDateSelect{"CalendarRefresh", ViewKind::chartDateSelect};

void refresh(benchmark::State& state, OpenWindow& open)
{
    for (auto _ : state)
        open.window->command(cmd::refreshCalendar);
}

// The refresh after a move, so that the month page changes every other time: the latest draw
// and the one four weeks before it lie in different months.
void moveAndRefresh(benchmark::State& state, OpenWindow& open)
{
    bool back = true;
    for (auto _ : state) {
        open.window->command(back ? cmd::eightDrawsBack : cmd::lastEnteredDraw);
        back = !back;
    }
}

[[maybe_unused]] const bool registered =
    registerWindowBenchmark(chartDateSelect, "refresh", refresh) &&
    registerWindowBenchmark(chartDateSelect, "moveAndRefresh", moveAndRefresh);

} // namespace
} // namespace lotto
