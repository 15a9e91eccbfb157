#pragma once

#include "data/draw_history.h"

#include <QString>
#include <optional>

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

} // namespace lotto::cli
