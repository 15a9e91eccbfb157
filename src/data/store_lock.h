#pragma once

#include <string>

namespace lotto {

// Decides who may write the saved draws: one process at a time, and one copy of the program per
// store. The lock is a kernel lock on lotto648.lock in the store's own folder, which is private
// to the user, so it guards the store whatever the environment says, no other user can take it,
// and it vanishes with its holder: a copy that died, at whatever moment, never blocks the next.
// The file's content means nothing; an empty one is as good as any.
//
// Two byte ranges of the file are locked. Every writer holds the store's byte; the program also
// holds the program's byte, which it takes first. So a later start tells a running program from
// a command that is saving, and a command tells the two apart as well.
class StoreLock
{
public:
    enum class Holder
    {
        program, // takes the program's byte too, and waits a little for a command that saves
        command, // takes the store's byte alone, and does not wait
    };

    enum class Outcome
    {
        held,           // this process holds the lock
        programRunning, // the program runs with this store
        storeBusy,      // another process (a command) is writing the store
        failed,         // no lock could be had at all: problem() says why
    };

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
    // Why the lock could not be had, for Outcome::failed.
    const std::string& problem() const { return problem_; }
    // The folder the lock lies in, as given or found.
    const std::string& folder() const { return folder_; }

    // The lock's file in `folder`.
    static std::string lockPath(const std::string& folder);

private:
    void take(Holder holder);
    void release();

    Outcome outcome_ = Outcome::failed;
    std::string problem_;
    std::string folder_;
    int fd_ = -1;
};

} // namespace lotto
