// The store of saved draws: one durable save (commit and fsync of the journal included), listing
// 10 000 versions, reading the store at start, with the archive filled to the calendar's last
// week (4681 draws) beside the start without a store, and planning the undo of a change of every
// week in a store of many versions, beside the same plan made from every version.
//
// The stores live in a fresh folder under the current directory, so that the figures are those
// of the disk the build is on; run from the build folder.
#include "data/draw_calendar.h"
#include "data/saved_draws.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace lotto {
namespace {

namespace fs = std::filesystem;

class StoreFolder
{
public:
    StoreFolder()
    {
        std::string pattern = (fs::current_path() / "draw-store-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
    }
    ~StoreFolder() { fs::remove_all(folder); }
    std::string path(const char* name) const { return (folder / name).string(); }

private:
    fs::path folder;
};

Draw drawOfWeek(int week)
{
    Draw draw;
    for (int i = 0; i < numbersPerDraw; ++i)
        draw.numbers[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(8 * i + week % 8 + 1);
    return draw;
}

void BM_DurableSave(benchmark::State& state)
{
    StoreFolder folder;
    DrawStore::Opened opened = DrawStore::openForWriting(folder.path("draws.sqlite"));
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    int week = 356;
    for (auto _ : state) {
        // Corrections of one year's weeks, so that the file stays the size a user's has.
        if (auto failed = opened.store->saveWeek({week, drawOfWeek(week)})) {
            state.SkipWithError(failed->c_str());
            return;
        }
        week = week == 407 ? 356 : week + 1;
    }
}
BENCHMARK(BM_DurableSave)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_StartWithoutStore(benchmark::State& state)
{
    StoreFolder folder;
    const std::string path = folder.path("draws.sqlite");
    for (auto _ : state) {
        DrawHistory history = builtInHistory();
        SavedDraws saved = SavedDraws::load(path, history);
        history.rebuildRecentTable();
        benchmark::DoNotOptimize(history.drawCount());
    }
}
BENCHMARK(BM_StartWithoutStore)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_StartWithFullStore(benchmark::State& state)
{
    StoreFolder folder;
    const std::string path = folder.path("draws.sqlite");
    {
        std::vector<StoredWeek> weeks;
        for (int week = 356; week <= DrawCalendar::lastCalendarIndex(); ++week)
            weeks.push_back({week, drawOfWeek(week)});
        DrawStore::Opened opened = DrawStore::openForWriting(path);
        if (!opened.store || opened.store->saveWeeks(weeks)) {
            state.SkipWithError("the full store could not be made");
            return;
        }
    }
    for (auto _ : state) {
        DrawHistory history = builtInHistory();
        SavedDraws saved = SavedDraws::load(path, history);
        history.rebuildRecentTable();
        if (history.drawCount() != DrawCalendar::lastCalendarIndex() + 1) {
            state.SkipWithError(saved.problem().c_str());
            return;
        }
    }
}
BENCHMARK(BM_StartWithFullStore)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Listing every version newest first, with what each replaced, over a store of 4 681 weeks
// that holds 10 000 versions (the weeks after the built-in ones, then corrections).
void BM_ListTenThousandVersions(benchmark::State& state)
{
    StoreFolder folder;
    const std::string path = folder.path("draws.sqlite");
    DrawStore::Opened opened = DrawStore::openForWriting(path);
    {
        std::vector<StoredWeek> weeks;
        for (int week = 356; week <= DrawCalendar::lastCalendarIndex(); ++week)
            weeks.push_back({week, drawOfWeek(week)});
        for (int k = 0; weeks.size() < 10000; ++k)
            weeks.push_back({k * 7 % (DrawCalendar::lastCalendarIndex() + 1), drawOfWeek(k + 3)});
        if (!opened.store || opened.store->saveWeeks(weeks)) {
            state.SkipWithError("the store of versions could not be made");
            return;
        }
    }
    const DrawHistory base = builtInHistory();
    for (auto _ : state) {
        const DrawStore::Changes listed = opened.store->listChanges(base);
        if (listed.changes.size() != 10000) {
            state.SkipWithError(listed.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(listed.changes.front().version.id);
    }
}
BENCHMARK(BM_ListTenThousandVersions)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A store of 20 changes of every week of the calendar, none taken back yet: 93 620
// versions. The undo reads only what its change needs; the baseline reads every version and
// plans from them all, as the store once did.
void planUndoOfTheLatestImport(benchmark::State& state, bool fromEveryVersion)
{
    StoreFolder folder;
    DrawStore::Opened opened = DrawStore::openForWriting(folder.path("draws.sqlite"));
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    for (int change = 0; change < 20; ++change) {
        std::vector<StoredWeek> weeks;
        for (int week = 0; week <= DrawCalendar::lastCalendarIndex(); ++week)
            weeks.push_back({week, drawOfWeek(week + change)});
        if (opened.store->saveWeeks(weeks)) {
            state.SkipWithError("the store of changes could not be made");
            return;
        }
    }
    const DrawHistory base = builtInHistory();
    for (auto _ : state) {
        const UndoPlan plan = fromEveryVersion
                                  ? planUndoOf(opened.store->readVersions().versions, base)
                                  : opened.store->planUndo(base);
        if (plan.steps.size() != static_cast<std::size_t>(DrawCalendar::lastCalendarIndex() + 1)) {
            state.SkipWithError(plan.error.c_str());
            return;
        }
    }
}

void BM_PlanUndoOfAnImport(benchmark::State& state)
{
    planUndoOfTheLatestImport(state, false);
}
BENCHMARK(BM_PlanUndoOfAnImport)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_PlanUndoOfAnImportFromEveryVersion(benchmark::State& state)
{
    planUndoOfTheLatestImport(state, true);
}
BENCHMARK(BM_PlanUndoOfAnImportFromEveryVersion)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lotto
