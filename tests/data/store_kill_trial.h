#pragma once

// Kill trials of the store: a child process saves draws in a loop and reports each save that
// was acknowledged on a pipe, and is killed with SIGKILL at a random moment. Afterwards the store
// must pass SQLite's integrity check and hold every acknowledged save, in order: its content is
// exactly the state after the acknowledged saves, or after one more (the save whose commit
// returned just before the kill, before its report reached the pipe).
//
// One store lives through all trials of a run, so later trials open a store whose journal a
// kill left behind, and the journal's checkpoints happen under kills too.

#include "data/draw_store.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace lotto::killtrial {

// Save k of the endless sequence: even saves add the next week, odd ones correct the week the
// save before added. Every draw differs from its neighbours, so a lost or repeated save shows.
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

inline StoredWeek saveNumber(int k)
{
    return {k / 2 % weeksInTrials, drawOfSave(k)};
}

// The weeks of a store after saves 0 .. count - 1.
inline std::vector<StoredWeek> stateAfter(int count)
{
    std::vector<StoredWeek> weeks;
    for (int k = 0; k < count; ++k) {
        const StoredWeek save = saveNumber(k);
        if (save.week < static_cast<int>(weeks.size()))
            weeks[static_cast<std::size_t>(save.week)] = save;
        else
            weeks.push_back(save);
    }
    return weeks;
}

struct Totals
{
    int trials = 0;
    long acknowledged = 0;
    int lost = 0;
    int damaged = 0;
    std::vector<std::string> failures;
};

// The child: saves from `first` on until it is killed, reporting each acknowledged save.
[[noreturn]] inline void saveUntilKilled(const std::string& path, int first, int reportFd)
{
    DrawStore::Opened opened = DrawStore::openForWriting(path);
    if (!opened.store)
        ::_exit(2);
    for (int k = first;; ++k) {
        if (opened.store->saveWeek(saveNumber(k)))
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

// Runs `trials` kill trials on a store at `path` (in a folder of its own, which must not hold a
// store yet), killing each child between 0 and `maxDelayMs` milliseconds after it started.
inline Totals run(const std::string& path, int trials, unsigned seed, int maxDelayMs = 40)
{
    Totals totals;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, maxDelayMs * 1000);
    int saved = 0; // saves in the store as last verified
    for (int trial = 0; trial < trials; ++trial) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            totals.failures.push_back("no pipe");
            return totals;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFds[0]);
            saveUntilKilled(path, saved, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ++totals.trials;

        int acknowledged = 0;
        std::int32_t report = 0;
        bool inOrder = true;
        while (::read(pipeFds[0], &report, sizeof report) == sizeof report) {
            inOrder = inOrder && report == saved + acknowledged;
            ++acknowledged;
        }
        ::close(pipeFds[0]);
        totals.acknowledged += acknowledged;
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
            opened.store ? opened.store->readWeeks() : DrawStore::Read{{}, opened.error};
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
            while (matching < 2 * static_cast<int>(read.weeks.size()) + 2 &&
                   stateAfter(matching) != read.weeks)
                ++matching;
            saved = matching;
        }
    }
    return totals;
}

} // namespace lotto::killtrial
