#pragma once

// Kill trials of the store: a child process saves draws in a loop and reports each save that
// was acknowledged on a pipe, and is killed with SIGKILL at a random moment. Afterwards the store
// must pass SQLite's integrity check and hold every acknowledged save, in order: its content is
// exactly the state after the acknowledged saves, or after one more (the save whose commit
// returned just before the kill, before its report reached the pipe).
//
// One store lives through all trials of a run, so later trials open a store whose journal a
// kill left behind, and the journal's checkpoints happen under kills too. Every other child
// first opens the store as the program does (which folds the journal in) and closes it again
// (which folds it whole), so kills also land in the folding. The sequence takes back and puts
// back changes too, among them an import of many weeks: after any kill the whole change is
// taken back (or put back) or none of it. runMigration kills children that migrate a store of
// the first schema.

#include "data/saved_draws.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace lotto::killtrial {

// The numbers of draw k of the endless sequence. Every draw differs from its neighbours, so a
// lost or repeated save shows.
inline Draw drawOfSave(int k)
{
    Draw draw;
    for (int i = 0; i < numbersPerDraw; ++i)
        draw.numbers[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(1 + (k * 7 + i * 8) % 48);
    return draw;
}

// The weeks wrap round, so that a long run stays within the calendar and keeps rewriting rows.
constexpr int weeksInTrials = 1000;
// The weeks of each import: corrections of built-in weeks from the first one on.
constexpr int importWeeks = 40;

// The sequence repeats every six steps: a save of one week (the next new week once the
// built-in ones are passed), a correction of it, an undo of that correction, an import of
// importWeeks weeks, an undo of the import and a redo of it.
enum class StepKind
{
    save,
    undo,
    redo,
};
inline StepKind kindOfStep(int k)
{
    switch (k % 6) {
    case 2:
    case 4:
        return StepKind::undo;
    case 5:
        return StepKind::redo;
    default:
        return StepKind::save;
    }
}

// The weeks step k saves, when it is a save.
inline std::vector<StoredWeek> weeksOfStep(int k)
{
    if (k % 6 != 3)
        return {{k / 6 % weeksInTrials, drawOfSave(k)}};
    std::vector<StoredWeek> weeks;
    for (int week = 0; week < importWeeks; ++week)
        weeks.push_back({week, drawOfSave(k + week)});
    return weeks;
}

// The weeks of a store after steps 0 .. count - 1, by a model of its own: each save is a
// change; an undo takes back the latest change in effect, every week of it, and a redo puts
// back the change the latest undo took back.
inline std::vector<StoredWeek> stateAfter(int count)
{
    std::map<int, std::optional<Draw>> saved;
    struct Change
    {
        std::vector<std::pair<int, std::optional<Draw>>> before, after;
    };
    std::vector<Change> done, undone;
    for (int k = 0; k < count; ++k) {
        const StepKind kind = kindOfStep(k);
        if (kind == StepKind::save) {
            Change change;
            for (const StoredWeek& week : weeksOfStep(k)) {
                change.before.emplace_back(week.week, saved[week.week]);
                change.after.emplace_back(week.week, week.draw);
                saved[week.week] = week.draw;
            }
            done.push_back(change);
            undone.clear();
            continue;
        }
        std::vector<Change>& from = kind == StepKind::undo ? done : undone;
        std::vector<Change>& to = kind == StepKind::undo ? undone : done;
        const Change change = from.back();
        from.pop_back();
        for (const auto& [week, numbers] : kind == StepKind::undo ? change.before : change.after)
            saved[week] = numbers;
        to.push_back(change);
    }
    std::vector<StoredWeek> weeks;
    for (const auto& [week, numbers] : saved)
        if (numbers)
            weeks.push_back({week, *numbers});
    return weeks;
}

struct Totals
{
    int trials = 0;
    long acknowledged = 0;
    int lost = 0;
    int damaged = 0;
    // Migration trials whose kill left the store of the first schema.
    int leftUnmigrated = 0;
    std::vector<std::string> failures;
};

// The child: takes the steps from `first` on until it is killed, reporting each acknowledged
// one.
[[noreturn]] inline void saveUntilKilled(const std::string& path, int first, int reportFd,
                                         bool openAsTheProgram)
{
    const DrawHistory builtIn = builtInHistory();
    if (openAsTheProgram) {
        DrawHistory history = builtIn;
        SavedDraws saved = SavedDraws::open(path, history);
        if (!saved.problem().empty())
            ::_exit(5);
    }
    DrawStore::Opened opened = DrawStore::openForWriting(path);
    if (!opened.store)
        ::_exit(2);
    for (int k = first;; ++k) {
        bool done = false;
        switch (kindOfStep(k)) {
        case StepKind::save:
            done = !opened.store->saveWeeks(weeksOfStep(k), VersionSource::import).has_value();
            break;
        case StepKind::undo:
            done = opened.store->undo(builtIn).ok();
            break;
        case StepKind::redo:
            done = opened.store->redo(builtIn).ok();
            break;
        }
        if (!done)
            ::_exit(3);
        const std::int32_t report = k;
        if (::write(reportFd, &report, sizeof report) != sizeof report)
            ::_exit(4);
    }
}

inline bool integrityOk(const std::string& path, std::string& verdict)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        verdict = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* check = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        ok = verdict == "ok";
    } else {
        verdict = sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
    sqlite3_close(db);
    return ok;
}

// How a killed child ended, and the reports it wrote on its pipe before the kill.
struct KilledChild
{
    int status = 0;
    std::vector<std::int32_t> reports;
};

// One trial: forks a child that runs `work` (which never returns) with the writing end of a
// pipe, kills it with SIGKILL after `delay` and collects its reports, counted in `totals` as
// acknowledged saves. Nothing, and a failure in `totals`, when no pipe could be made.
template <typename Work>
std::optional<KilledChild> killAfter(Totals& totals, std::chrono::microseconds delay, Work work)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        totals.failures.push_back("no pipe");
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        work(pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    KilledChild killed;
    ::waitpid(child, &killed.status, 0);
    std::int32_t report = 0;
    while (::read(pipeFds[0], &report, sizeof report) == sizeof report)
        killed.reports.push_back(report);
    ::close(pipeFds[0]);
    ++totals.trials;
    totals.acknowledged += static_cast<long>(killed.reports.size());
    return killed;
}

// Runs `trials` kill trials on a store at `path` (in a folder of its own, which must not hold a
// store yet), killing each child between 0 and `maxDelayMs` milliseconds after it started.
inline Totals run(const std::string& path, int trials, unsigned seed, int maxDelayMs = 40)
{
    Totals totals;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, maxDelayMs * 1000);
    int saved = 0; // saves in the store as last verified
    for (int trial = 0; trial < trials; ++trial) {
        const std::optional<KilledChild> killed =
            killAfter(totals, std::chrono::microseconds(delayUs(random)), [&](int reportFd) {
                saveUntilKilled(path, saved, reportFd, trial % 2 == 1);
            });
        if (!killed)
            return totals;

        const int status = killed->status;
        const int acknowledged = static_cast<int>(killed->reports.size());
        bool inOrder = true;
        for (int i = 0; i < acknowledged; ++i)
            inOrder = inOrder && killed->reports[static_cast<std::size_t>(i)] == saved + i;
        const std::string name = "trial " + std::to_string(trial) + ": ";
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) || !inOrder) {
            totals.failures.push_back(name + "the child failed on its own (status " +
                                      std::to_string(status) + ")");
            ++totals.damaged;
            continue;
        }
        if (::access(path.c_str(), F_OK) != 0) {
            // Killed while the store was being made: nothing may have been acknowledged.
            if (saved + acknowledged > 0) {
                ++totals.lost;
                totals.failures.push_back(name + "the store is gone");
            }
            continue;
        }
        std::string verdict;
        if (!integrityOk(path, verdict)) {
            ++totals.damaged;
            totals.failures.push_back(name + "integrity check: " + verdict);
            continue;
        }
        DrawStore::Opened opened = DrawStore::openReadOnly(path);
        const DrawStore::Read read =
            opened.store ? opened.store->readWeeks() : DrawStore::Read{{opened.error}, {}};
        if (!read.ok()) {
            ++totals.damaged;
            totals.failures.push_back(name + "read: " + read.error);
            continue;
        }
        const int floor = saved + acknowledged;
        if (read.weeks == stateAfter(floor)) {
            saved = floor;
        } else if (read.weeks == stateAfter(floor + 1)) {
            saved = floor + 1;
        } else {
            ++totals.lost;
            totals.failures.push_back(name + "the store holds " +
                                      std::to_string(read.weeks.size()) +
                                      " weeks, not the state after save " + std::to_string(floor));
            // Go on from what is there, so one loss is not counted again in every later trial.
            int matching = 0;
            while (matching < 6 * static_cast<int>(read.weeks.size()) + 6 &&
                   stateAfter(matching) != read.weeks)
                ++matching;
            saved = matching;
        }
    }
    return totals;
}

// Kills children that open a copy of `fixture` (a store of the first schema holding week 80)
// for writing, which migrates it, and then correct week 80 again and again. After every kill
// the store is wholly of the first schema, untouched, or wholly of the second, with every
// acknowledged correction.
inline Totals runMigration(const std::string& folder, const std::string& fixture, int trials,
                           unsigned seed, int maxDelayMs = 30)
{
    Totals totals;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, maxDelayMs * 1000);
    std::vector<StoredWeek> original;
    {
        DrawStore::Opened opened = DrawStore::openReadOnly(fixture);
        if (!opened.store) {
            totals.failures.push_back("the fixture: " + opened.error);
            return totals;
        }
        original = opened.store->readWeeks().weeks;
    }
    for (int trial = 0; trial < trials; ++trial) {
        const std::string path = folder + "/migrated-" + std::to_string(trial) + ".sqlite";
        const std::string name = "migration trial " + std::to_string(trial) + ": ";
        {
            std::ifstream in(fixture, std::ios::binary);
            std::ofstream out(path, std::ios::binary);
            out << in.rdbuf();
        }
        const std::optional<KilledChild> killed =
            killAfter(totals, std::chrono::microseconds(delayUs(random)), [&](int reportFd) {
                DrawStore::Opened opened = DrawStore::openForWriting(path);
                if (!opened.store)
                    ::_exit(2);
                for (std::int32_t k = 0;; ++k) {
                    if (opened.store->saveWeek({80, drawOfSave(k)}))
                        ::_exit(3);
                    if (::write(reportFd, &k, sizeof k) != sizeof k)
                        ::_exit(4);
                }
            });
        if (!killed)
            return totals;
        const int status = killed->status;
        const int acknowledged = static_cast<int>(killed->reports.size());
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
            ++totals.damaged;
            totals.failures.push_back(name + "the child failed on its own");
            continue;
        }
        std::string verdict;
        DrawStore::Opened opened = DrawStore::openReadOnly(path);
        if (!integrityOk(path, verdict) || !opened.store) {
            ++totals.damaged;
            totals.failures.push_back(name + verdict + " " + opened.error);
            continue;
        }
        const DrawStore::Read read = opened.store->readWeeks();
        const auto withWeek80 = [&](int k) {
            std::vector<StoredWeek> weeks = original;
            for (StoredWeek& week : weeks)
                if (week.week == 80 && k >= 0)
                    week.draw = drawOfSave(k);
            return weeks;
        };
        totals.leftUnmigrated += opened.store->fileSchema() == 1;
        const bool whole = read.ok() && (opened.store->fileSchema() == 1
                                             ? acknowledged == 0 && read.weeks == original
                                             : read.weeks == withWeek80(acknowledged - 1) ||
                                                   read.weeks == withWeek80(acknowledged));
        if (!whole) {
            ++totals.lost;
            totals.failures.push_back(name + "schema " +
                                      std::to_string(opened.store->fileSchema()) + " after " +
                                      std::to_string(acknowledged) +
                                      " acknowledged saves does not hold them " + read.error);
        }
        opened.store.reset();
        for (const char* suffix : {"", "-wal", "-shm", ".schema1", ".schema1.new"})
            ::unlink((path + suffix).c_str());
    }
    return totals;
}

} // namespace lotto::killtrial
