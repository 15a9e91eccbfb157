#pragma once

#include <string>
#include <sys/types.h>

namespace lotto {

// Decides who may write the saved draws: one process at a time, and one copy of the program per
// store. The lock is a kernel lock on lotto648.lock in the store's own folder, which is private
// to the user, so it guards the store whatever the environment says, no other user can take it,
// and it vanishes with its holder: a copy that died, at whatever moment, never blocks the next.
// The file's content means nothing; an empty one is as good as any.
//
// Two byte ranges of the file are locked. Every writer holds the store's byte; the program also
// holds the program's byte, which it takes first. So a later start tells a running program from
// a command that is saving, and a command tells the two apart as well. A command that saves
// writes its name into the file while it holds the store, so that whoever finds the store busy
// can say which command holds it; the file is emptied again before the lock goes.
//
// The lock lies beside the real file of the store, wherever links lead, so that every name of
// one store takes one lock. Its folder, and the folder that names the store, must belong to the
// user and be closed to other users' writes.
class StoreLock
{
public:
    enum class Holder
    {
        program, // takes the program's byte too, and waits a little for a command that saves
        command, // takes the store's byte alone, waits a little for another command, and not
                 // at all for the program
    };

    enum class Outcome
    {
        held,           // this process holds the lock
        programRunning, // the program runs with this store
        storeBusy,      // another process (a command) is writing the store
        unwritable,     // the folder cannot be made or written: nothing can be saved at all
        failed,         // no lock could be had at all: problem() says why
    };

    // How long a command waits for another command before it gives up; the program waits as
    // long as a save waits for the store.
    static constexpr int commandWaitMs = 5000;

    // Takes the lock in the folder of the saved draws, made when it is missing.
    explicit StoreLock(Holder holder);
    // Takes the lock in `folder`, which must exist.
    StoreLock(const std::string& folder, Holder holder);
    ~StoreLock();
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    Outcome outcome() const { return outcome_; }
    bool held() const { return outcome_ == Outcome::held; }
    // Why the lock could not be had, for Outcome::failed and Outcome::unwritable.
    const std::string& problem() const { return problem_; }
    // For Outcome::storeBusy: the name of the command that holds the store, when it said it.
    const std::string& busyCommand() const { return busyCommand_; }
    // Writes `command` ("import") into the held lock, for others to read in busyCommand().
    void name(const std::string& command);
    // The folder the lock lies in, as given or found.
    const std::string& folder() const { return folder_; }

    // The lock's file in `folder`.
    static std::string lockPath(const std::string& folder);
    // True when `path`, whatever links, ".." or hard links name it, is one of the files the
    // program keeps its saved draws in: the store, its journal's side files or its lock. Nothing
    // else may write over them.
    static bool isStoreFile(const std::string& path);
    // The same for an open file, by its device and inode.
    static bool isStoreFile(dev_t device, ino_t inode);

private:
    void take(Holder holder);
    bool openFile();
    bool waitForStore(Holder holder);
    std::string readName() const;
    void release();

    Outcome outcome_ = Outcome::failed;
    std::string problem_;
    std::string folder_;
    std::string busyCommand_;
    bool named_ = false;
    int fd_ = -1;
};

} // namespace lotto
