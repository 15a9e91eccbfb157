#pragma once

#include <QLockFile>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace lotto {

// Decides whether this copy of the program may run: only one copy per user at a time. The
// lock lives in the per-user runtime directory and is released when the holder exits; a copy
// that died without releasing it does not block the next start.
//
// The running copy also listens on a local socket beside the lock. A copy that finds the lock
// taken knocks there before it ends, so that the running copy can bring its windows to the
// front for a user who lost sight of them. The knock is best effort: a copy that cannot reach
// the socket (a stale one left by a killed copy, or a copy still starting) ends just the same.
class SingleInstance
{
public:
    // What a copy does besides taking the lock. The program announces itself: it listens when
    // it holds the lock and knocks when it does not. A command that only needs the history to
    // itself (import) keeps quiet, so that it neither takes a later start's knock nor brings the
    // running program to the front.
    enum class Presence
    {
        announce,
        quiet,
    };

    // Takes the lock in the per-user runtime directory, or in `directory` (tests).
    explicit SingleInstance(Presence presence = Presence::announce);
    explicit SingleInstance(const QString& directory, Presence presence = Presence::announce);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool isFirst() const { return lock_ && lock_->isLocked(); }

    // In the running copy, `handler` runs on the user-interface thread each time a later
    // start knocked.
    void onAnotherStart(std::function<void()> handler) { anotherStart_ = std::move(handler); }

    // The lock and socket paths in `directory` (tests).
    static QString lockPath(const QString& directory);
    static QString socketPath(const QString& directory);

private:
    void listen(const QString& path);
    static void knock(const QString& path);

    std::unique_ptr<QLockFile> lock_;
    // The listening socket (a plain Unix socket: the program needs no network library for it)
    // and its notifier on the user-interface thread.
    int listener_ = -1;
    QString socketPath_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> anotherStart_;
};

} // namespace lotto
