#pragma once

#include "data/draw_history.h"
#include "data/saved_draws.h"
#include "data/store_lock.h"
#include "subcommand.h"

#include <QString>
#include <optional>
#include <span>

namespace lotto::cli {

// The history as the program would start with it: the built-in draws with the saved ones over
// them, and the session over the store it was read through, which the command goes on using.
// `problem` says why the saved draws could not be read (without a closing full stop, so that a
// command can go on with the sentence); the history then holds the built-in draws alone.
struct KnownHistory
{
    DrawHistory history;
    QString problem;
    SavedDraws saved;
};
// Read without writing a byte, not even the journal's side files.
KnownHistory knownHistory();
// For a command that holds the store's lock and saves: the store is opened as the program opens
// it, once, for writing (it is created at the first save when there is none).
KnownHistory writableHistory();

// The path of the store of saved draws.
QString savedDrawsPath();

// What the store said went wrong, in words that fit: where the store's folder lies on a full
// disk, its "disk I/O error" is the full disk.
QString storeReason(const std::string& reason);

// The store to one writing command alone: the kernel lock beside the store, which every
// writer takes. The running program keeps the history in memory: saved under it, the draws
// would be lost to its view, and its next save would rest on a stale history.
using HeldStore = std::optional<StoreLock>;
// Takes the lock for `command` ("import"), or says why not, naming the command.
std::optional<QString> holdStore(HeldStore& held, const QString& command);

// Saves `weeks` for `command` as one change over `known`, and returns only once they are on
// disk; otherwise why nothing was saved, naming the command, or, when the weeks do not fit the
// history, after `misfit` ("lotto648 add: ").
std::optional<QString> saveChange(KnownHistory& known, const QString& command,
                                  std::span<const StoredWeek> weeks, VersionSource source,
                                  const QString& misfit);

// The run of undo (or, with `redo`, of redo): takes back the latest change, or puts back the one
// the latest undo took back, and says what became of each week; with --dry-run, what would.
Ending takeUpChange(const Invocation& invocation, bool redo);

} // namespace lotto::cli
