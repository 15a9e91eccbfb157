#pragma once

#include "data/store_lock.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace lotto {

// The program's copy of the store's lock (StoreLock): one copy of the program per store, and
// one writer at a time.
//
// The running program also listens on a local socket beside the lock. A later start knocks there
// before it ends, so that the running copy can bring its windows to the front for a user who
// lost sight of them. The knock is best effort: a copy that cannot reach the socket (a stale one
// left by a killed copy, or a copy still starting) ends just the same.
class SingleInstance
{
public:
    // What a copy does besides taking the store's lock. The program announces itself: it takes
    // the program's byte, listens when it holds the lock and knocks when another copy runs. A
    // command that only needs the store to itself (import) keeps quiet, so that it neither takes
    // a later start's knock nor brings the running program to the front.
    enum class Presence
    {
        announce,
        quiet,
    };

    enum class Outcome
    {
        first,          // this copy holds the lock
        programRunning, // the program runs with this store
        storeBusy,      // another process (a command) is writing the store
        unwritable,     // the store's folder cannot be made or written: problem() says why
        failed,         // no lock could be had at all: problem() says why
    };

    // Takes the lock in the folder of the saved draws (made when missing), or in `directory`
    // (tests). The program waits a little for a command that is saving; a quiet copy does not.
    explicit SingleInstance(Presence presence = Presence::announce);
    explicit SingleInstance(const QString& directory, Presence presence = Presence::announce);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome outcome() const;
    bool isFirst() const { return outcome() == Outcome::first; }
    bool programRunning() const { return outcome() == Outcome::programRunning; }
    // Why the lock could not be had, for Outcome::failed.
    const std::string& problem() const { return lock_.problem(); }
    // For Outcome::storeBusy: the command that holds the store, when it said so.
    const std::string& busyCommand() const { return lock_.busyCommand(); }

    // In the running copy, `handler` runs on the user-interface thread each time a later
    // start knocked.
    void onAnotherStart(std::function<void()> handler) { anotherStart_ = std::move(handler); }

    // The lock and socket paths in `directory` (tests).
    static QString lockPath(const QString& directory);
    static QString socketPath(const QString& directory);

private:
    void announce(Presence presence);
    void listen(const std::string& folder);
    static void knock(const std::string& folder);

    StoreLock lock_;
    // The listening socket (a plain Unix socket: the program needs no network library for it)
    // and its notifier on the user-interface thread.
    int listener_ = -1;
    std::string socketPath_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> anotherStart_;
};

} // namespace lotto
