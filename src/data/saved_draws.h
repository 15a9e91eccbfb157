#pragma once

#include "draw_store.h"

#include <optional>
#include <string>

namespace lotto {

// The store as the program uses it for one run: where the file is, why saving is off when it
// is, and the connection. A store that cannot be trusted is never written: loading it leaves the
// history as it was and turns saving off with the reason. The program opens a trusted store for
// writing at once, which folds a journal an earlier run left behind (and migrates a store of
// schema 1); closing folds it again. A store that is busy, or on a full disk, is sound: loading
// says so, and the next save reads it again.
class SavedDraws
{
public:
    // No file at all: saves change memory only (for tests of the windows).
    SavedDraws() = default;

    // Reads the store at `path`, when there is one, and applies it over `history` (the built-in
    // one), without writing a byte, not even the journal's side files. The file is opened for
    // writing, or created, at the first save.
    static SavedDraws load(const std::string& path, DrawHistory& history);
    // The same for the one writer of the store (the program, holding its lock): a trusted store
    // is opened for writing at once, which folds a journal left behind and migrates a store of
    // schema 1.
    static SavedDraws open(const std::string& path, DrawHistory& history);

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

    // saveDraw that lasts: the draw is committed to the store first, and `history` changes only
    // when the store has taken it. Returns the reason when either refuses; then neither changed.
    std::optional<std::string> save(DrawHistory& history, int row, const Draw& numbers);

private:
    // Reads the file and applies it over `history`; sets problem_ and status_. A writer then
    // opens the store for writing.
    void read(DrawHistory& history);

    bool writer = false;

    std::string path_;
    std::string problem_;
    StoreStatus status_ = StoreStatus::ok;
    std::optional<DrawStore> store;
};

} // namespace lotto
