#pragma once

#include "app/single_instance.h"
#include "data/draw_history.h"
#include "data/draw_store.h"

#include <QString>
#include <optional>
#include <span>

namespace lotto::cli {

// The history as the program would start with it: the built-in draws with the saved ones over
// them, read without writing a byte, not even the journal's side files. `problem` says why the
// saved draws could not be read (without a closing full stop, so that a command can go on with
// the sentence); the history then holds the built-in draws alone.
struct KnownHistory
{
    DrawHistory history;
    QString problem;
};
KnownHistory knownHistory();

// The path of the store of saved draws.
QString savedDrawsPath();

// What the store said went wrong, in words that fit: where the store's folder lies on a full
// disk, its "disk I/O error" is the full disk.
QString storeReason(const std::string& reason);

// The store held for one writing command at a time. The program's own lock only says that
// some copy holds the store; this one, which only commands take, tells a second import that
// another command holds it, not the program. It is a kernel lock on the store's folder: it
// vanishes with its holder, so a killed command never blocks the next, and it leaves no file
// behind. A folder made only for the lock goes again with it when nothing was saved in it.
class CommandLock
{
public:
    // Takes the lock, or says why it cannot be had.
    static std::optional<QString> take(std::optional<CommandLock>& lock);
    CommandLock(CommandLock&& other) noexcept;
    CommandLock& operator=(CommandLock&&) = delete;
    ~CommandLock();

private:
    CommandLock(int fd, QString madeFolder) : fd(fd), madeFolder(std::move(madeFolder)) {}
    int fd = -1;
    QString madeFolder; // empty when the folder was there before
};

// The store to one writing command alone. The running program keeps the history in memory:
// saved under it, the draws would be lost to its view, and its next save would rest on a stale
// history.
struct HeldStore
{
    std::optional<CommandLock> command;
    std::optional<SingleInstance> program;
};
// Takes both locks for `command` ("import"), or says why not, naming the command.
std::optional<QString> holdStore(HeldStore& held, const QString& command);

// Saves `weeks` for `command` in one transaction, creating the store when there is none, and
// returns only once they are on disk; otherwise why nothing was saved, naming the command.
std::optional<QString> saveWeeks(const QString& command, std::span<const StoredWeek> weeks,
                                 VersionSource source);

} // namespace lotto::cli
