/*
 * Keeps a history in memory and its store file in step. load() and open() have read() apply the
 * stored weeks to a copy of the history, which replaces the caller's only when they fit. Saves
 * work the same way: change a copy, commit() through the connection that connect() opens on
 * demand, then move the copy into the caller's history. problem_ and status_ carry a failed read
 * forward to later saves, while listing, undo and redo go straight to the connection.
 */
#include "saved_draws.h"

#include "store_files.h"

#include <algorithm>

namespace lotto {

namespace {

// The week already holds `numbers`, in any order.
bool holds(const DrawHistory& history, int week, Draw numbers)
{
    // A week past the end, such as week 10 when weeks 0 to 9 are held, is new and holds nothing
    // yet.
    if (week < 0 || week >= history.drawCount())
        return false;
    Draw held = history.drawAt(week);
    // Both sides are sorted as copies, so 31 2 7 19 23 44 matches 2 7 19 23 31 44 and the history
    // keeps its order.
    std::sort(held.numbers.begin(), held.numbers.end());
    std::sort(numbers.numbers.begin(), numbers.numbers.end());
    return held == numbers;
}

} // namespace

SavedDraws SavedDraws::load(const std::string& path, DrawHistory& history)
{
    SavedDraws saved;
    saved.path_ = path;
    saved.read(history);
    return saved;
}

SavedDraws SavedDraws::open(const std::string& path, DrawHistory& history)
{
    SavedDraws saved;
    saved.path_ = path;
    saved.writer = true;
    saved.read(history);
    return saved;
}

SavedDraws SavedDraws::withoutSaving(const std::string& path, DrawHistory& history,
                                     const std::string& reason)
{
    SavedDraws saved;
    saved.path_ = path;
    if (!path.empty())
        saved.read(history);
    // Added after read(), which clears problem_. The failed status set next replaces a busy or
    // full one, with which save() would read again and drop the reason.
    saved.problem_ = reason + (saved.problem_.empty() ? "" : " " + saved.problem_);
    saved.status_ = StoreStatus::failed;
    return saved;
}

SavedDraws::~SavedDraws()
{
    close();
}

std::optional<std::string> SavedDraws::close()
{
    if (!store)
        return std::nullopt;
    std::optional<std::string> problem = store->close();
    store.reset();
    return problem;
}

void SavedDraws::read(DrawHistory& history)
{
    problem_.clear();
    status_ = StoreStatus::ok;
    // A store not made yet is no problem: the status stays ok and a save may create it.
    if (!fileExists(resolveStorePath(path_)))
        return;
    const auto turnOff = [&](const std::string& reason, StoreStatus status) {
        // Set first, because retrying() below picks the wording by it.
        status_ = status;
        if (retrying())
            problem_ = "The saved draws in " + path_ + " cannot be read now: " + reason +
                       ". The program reads them again at the next save.";
        else
            problem_ = "The saved draws in " + path_ + " cannot be used: " + reason + ".";
    };
    // A FIFO would hang the opening, and another user's file is not the user's store.
    if (auto problem = storeFileProblem(resolveStorePath(path_)))
        return turnOff(*problem, StoreStatus::untrusted);
    // Checked through a read-only connection first, so that nothing is written to a file that
    // turns out to be untrustworthy (closing a writing connection may checkpoint its journal).
    {
        DrawStore::Opened reading = DrawStore::openReadOnly(path_);
        if (!reading.store)
            return turnOff(reading.error, reading.status);
        const DrawStore::Read read = reading.store->readWeeks();
        if (!read.ok())
            return turnOff(read.error, read.status);
        DrawHistory applied = history;
        if (auto problem = applyStoredWeeks(applied, read.weeks))
            return turnOff(*problem, StoreStatus::untrusted);
        history = std::move(applied);
    }
    // After load() no connection is kept; connect() opens one when it is first needed.
    if (!writer)
        return;
    // Trusted: opened for writing now, which folds a journal left behind and migrates an older
    // schema. A store that cannot be written then says why at the first save.
    DrawStore::Opened writing = DrawStore::openForWriting(path_);
    if (writing.store)
        store = std::move(writing.store);
}

std::optional<std::string> SavedDraws::save(DrawHistory& history, int row, const Draw& numbers)
{
    if (retrying()) {
        // The file could not be read at start: read now, and save only over what it holds.
        DrawHistory current = history;
        // Success clears problem_ and the retrying status, so the rest of this save runs as after
        // a normal load.
        read(current);
        if (!problem_.empty())
            return "The draw was not saved. " + problem_;
        bool same = current.drawCount() == history.drawCount();
        for (int i = 0; same && i < current.drawCount(); ++i)
            same = current.drawAt(i) == history.drawAt(i);
        // The row was chosen against the history shown, so it could now stand for another week.
        // history takes the new state although the draw is refused, and with the status ok by now
        // a second save skips this step.
        if (!same) {
            history = std::move(current);
            return "The draw was not saved: the saved draws in " + path_ +
                   " could be read only now, and they change the history shown. Look at the "
                   "draw again and save it once more.";
        }
    }
    if (!problem_.empty())
        return "Saving is off. " + problem_;
    if (row != DrawHistory::newDrawRow && holds(history, history.weekOfRow(row), numbers))
        return std::nullopt;
    // Tried on a copy, so neither a refusal nor a failed commit touches history.
    DrawHistory updated = history;
    if (auto refused = updated.saveDraw(row, numbers))
        return "The draw was not saved: " + *refused + ".";
    if (!path_.empty()) {
        const StoredWeek week{history.weekOfRow(row), numbers};
        if (auto failed = commit(std::span<const StoredWeek>(&week, 1), VersionSource::entry))
            return "The draw was not saved in " + path_ + ": " + failed->error + ".";
    }
    history = std::move(updated);
    return std::nullopt;
}

SavedDraws SavedDraws::at(const std::string& path)
{
    SavedDraws saved;
    saved.path_ = path;
    return saved;
}

std::optional<SavedDraws::SaveFailure> SavedDraws::connect(bool forWriting)
{
    // A writing connection serves reads too, but a read-only one is closed and replaced when
    // writing is asked for.
    if (store && (!forWriting || !store->readOnly()))
        return std::nullopt;
    close();
    if (auto problem = storeFileProblem(resolveStorePath(path_)))
        return SaveFailure{{*problem, StoreStatus::untrusted}, SaveFailure::Stage::opening};
    DrawStore::Opened opened =
        forWriting ? DrawStore::openForWriting(path_) : DrawStore::openReadOnly(path_);
    if (!opened.store)
        return SaveFailure{{opened.error, opened.status}, SaveFailure::Stage::opening};
    store = std::move(opened.store);
    return std::nullopt;
}

std::optional<SavedDraws::SaveFailure> SavedDraws::commit(std::span<const StoredWeek> weeks,
                                                          VersionSource source)
{
    if (auto failed = connect(true))
        return failed;
    // The order of the numbers depends on the source, so it is set in a copy and the caller's
    // weeks keep theirs.
    std::vector<StoredWeek> ordered(weeks.begin(), weeks.end());
    for (StoredWeek& week : ordered)
        week.draw = storedOrder(week.draw, source);
    if (auto failed = store->saveWeeks(ordered, source))
        return SaveFailure{{*failed, store->lastStatus()}, SaveFailure::Stage::saving};
    return std::nullopt;
}

std::optional<SavedDraws::SaveFailure> SavedDraws::saveChange(DrawHistory& history,
                                                              std::span<const StoredWeek> weeks,
                                                              VersionSource source)
{
    // Unlike save(), this does not read a busy store again: the caller gets the status and has to
    // load anew.
    if (!problem_.empty())
        return SaveFailure{{problem_, status_}, SaveFailure::Stage::opening};
    std::vector<StoredWeek> changed;
    changed.reserve(weeks.size());
    // Of weeks 5, 6 and 7 with 6 already held, 5 and 7 go on, in the same order.
    std::copy_if(weeks.begin(), weeks.end(), std::back_inserter(changed),
                 [&](const StoredWeek& week) { return !holds(history, week.week, week.draw); });
    // The store's own rule decides whether the weeks fit, before anything is written.
    DrawHistory updated = history;
    if (auto problem = applyStoredWeeks(updated, changed))
        return SaveFailure{{*problem, StoreStatus::untrusted}, SaveFailure::Stage::fit};
    // Leaving before commit() means that weeks already held neither open nor create a file.
    if (changed.empty())
        return std::nullopt;
    if (auto failed = commit(changed, source))
        return failed;
    history = std::move(updated);
    return std::nullopt;
}

DrawStore::Changes SavedDraws::listChanges(const DrawHistory& base,
                                           std::optional<std::int64_t> savedSince)
{
    if (!store && !fileExists(resolveStorePath(path_)))
        return {};
    if (auto failed = connect(false)) {
        return {*failed, {}};
    }
    return store->listChanges(base, savedSince);
}

UndoPlan SavedDraws::takeUp(const DrawHistory& base, bool redo, bool done)
{
    // Only carrying the change out needs a writing connection; a plan makes do with whichever is
    // open, or a read-only one.
    if (auto failed = connect(done)) {
        UndoPlan plan;
        plan.redo = redo;
        // Assigning through the base copies the error and status and leaves out the stage, which a
        // plan has no place for.
        static_cast<StoreAnswer&>(plan) = *failed;
        return plan;
    }
    if (!done)
        return redo ? store->planRedo(base) : store->planUndo(base);
    return redo ? store->redo(base) : store->undo(base);
}

UndoPlan SavedDraws::planUndo(const DrawHistory& base)
{
    return takeUp(base, false, false);
}

UndoPlan SavedDraws::undo(const DrawHistory& base)
{
    // A read-only connection left by planUndo() is replaced by a writing one here.
    return takeUp(base, false, true);
}

UndoPlan SavedDraws::planRedo(const DrawHistory& base)
{
    return takeUp(base, true, false);
}

// As with undo(), base is const, so a history the caller holds does not follow the store by
// itself.
UndoPlan SavedDraws::redo(const DrawHistory& base)
{
    return takeUp(base, true, true);
}

} // namespace lotto
