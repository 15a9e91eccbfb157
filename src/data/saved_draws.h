#pragma once

#include "draw_store.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace lotto {

// The one road to the store, for the program and for every command: where the file is, why
// saving is off when it is, and the connection, opened once for the run. Every save goes through
// it as one change (one save in the entry window, one add, one import), under one rule for what
// a storable draw is (storedDrawProblem) and one for the order of its numbers (storedOrder). A
// store that cannot be trusted is never written: loading it leaves the history as it was and turns
// saving off with the reason. The program opens a trusted store for writing at once, which folds a
// journal an earlier run left behind (and migrates a store of schema 1); closing folds it again. A
// store that is busy, or on a full disk, is sound: loading says so, and the next save reads it
// again.
class SavedDraws
{
public:
    // No file at all: saves change memory only (for tests of the windows).
    SavedDraws() = default;

    // Reads the store at `path`, when there is one, and applies it over `history` (the built-in
    // one), without writing a byte, not even the journal's side files. The file is opened for
    // writing, or created, at the first save.
    static SavedDraws load(const std::string& path, DrawHistory& history);
    // The same for a writer that holds the store's lock (the program, a command that saves): a
    // trusted store is opened for writing at once, which folds a journal left behind and
    // migrates a store of schema 1.
    static SavedDraws open(const std::string& path, DrawHistory& history);
    // The store at `path`, read at the first question asked of it rather than applied to a
    // history: for the commands that list or take back its versions.
    static SavedDraws at(const std::string& path);
    // For a program whose store's folder cannot be written: the store is read as load() reads
    // it, when there is one, and saving is off for `reason`.
    static SavedDraws withoutSaving(const std::string& path, DrawHistory& history,
                                    const std::string& reason);

    SavedDraws(SavedDraws&&) = default;
    SavedDraws& operator=(SavedDraws&&) = default;
    ~SavedDraws();

    const std::string& path() const { return path_; }
    // Empty while saving works; otherwise why it is off, or why the file is not read yet,
    // naming the file.
    const std::string& problem() const { return problem_; }
    StoreStatus status() const { return status_; }
    // True while the file was busy or the disk full: the next save reads it again.
    bool retrying() const
    {
        return status_ == StoreStatus::busy || status_ == StoreStatus::diskFull;
    }

    // Folds the journal into the file and closes it, as the end of the program does; says why
    // when that failed. Saving needs a new load afterwards.
    std::optional<std::string> close();

    // saveDraw that lasts, as the entry window's change of one week: the draw is committed to the
    // store first, and `history` changes only when the store has taken it. Returns the reason
    // when either refuses; then neither changed. A draw the week already holds (in any order) is
    // no change: nothing is written.
    std::optional<std::string> save(DrawHistory& history, int row, const Draw& numbers);

    // Why a change was not saved: the weeks do not fit the history, the file could not be
    // opened for writing, or the save itself failed. Nothing changed then.
    struct SaveFailure : StoreAnswer
    {
        enum class Stage
        {
            fit,
            opening,
            saving,
        };
        Stage stage = Stage::fit;
    };
    // Saves `weeks` (in ascending week order) from `source` as one change over `history`, which
    // changes only once the store has committed them. Weeks that already hold their numbers (in
    // any order) are left out, and when none is left nothing is written. The file is created
    // when there is none; a store that could not be read when it was loaded is not written.
    std::optional<SaveFailure> saveChange(DrawHistory& history, std::span<const StoredWeek> weeks,
                                          VersionSource source);

    // The versions newest first, with what each replaced over `base` (the built-in history);
    // with `savedSince`, only those saved at or after it. A missing file lists nothing.
    DrawStore::Changes listChanges(const DrawHistory& base,
                                   std::optional<std::int64_t> savedSince = std::nullopt);
    // What an undo would do over `base`, without doing it.
    UndoPlan planUndo(const DrawHistory& base);
    // Takes the latest change back (see DrawStore::undo); needs the lock, as a save does.
    UndoPlan undo(const DrawHistory& base);
    // What a redo would do over `base`, without doing it.
    UndoPlan planRedo(const DrawHistory& base);
    // Puts back the change the latest undo took back (see DrawStore::redo); needs the lock.
    UndoPlan redo(const DrawHistory& base);

private:
    // Reads the file and applies it over `history`; sets problem_ and status_. A writer then
    // opens the store for writing.
    void read(DrawHistory& history);
    // The connection, opened when there is none yet: for writing (creating the file), or
    // read-only; why it could not be opened.
    std::optional<SaveFailure> connect(bool forWriting);
    // Asks the store for an undo or a redo, or its plan.
    UndoPlan takeUp(const DrawHistory& base, bool redo, bool done);
    // Writes `weeks` as one change, each draw in the order storedOrder gives it.
    std::optional<SaveFailure> commit(std::span<const StoredWeek> weeks, VersionSource source);

    bool writer = false;

    std::string path_;
    std::string problem_;
    StoreStatus status_ = StoreStatus::ok;
    std::optional<DrawStore> store;
};

} // namespace lotto
