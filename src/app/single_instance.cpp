#include "single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace lotto {
namespace {

QString runtimeDirectory()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

// How long a later start waits for the running copy to take its knock. A running copy answers
// in well under a millisecond; one that does not answer at all must not hold up the start.
constexpr int knockMilliseconds = 1000;

} // namespace

SingleInstance::SingleInstance(Presence presence) : SingleInstance(runtimeDirectory(), presence) {}

SingleInstance::SingleInstance(const QString& directory, Presence presence)
{
    QDir().mkpath(directory);
    lock_ = std::make_unique<QLockFile>(lockPath(directory));
    // A stale time of 0 never treats a living holder's lock as stale; QLockFile still removes
    // the lock of a holder whose process no longer exists.
    lock_->setStaleLockTime(0);
    const bool first = lock_->tryLock(0);
    if (presence == Presence::quiet)
        return;
    if (first)
        listen(socketPath(directory));
    else
        knock(socketPath(directory));
}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock, so that the next holder of the lock finds no socket of
    // this copy's.
    server_.reset();
}

QString SingleInstance::lockPath(const QString& directory)
{
    return directory + QStringLiteral("/lotto648.lock");
}

QString SingleInstance::socketPath(const QString& directory)
{
    return directory + QStringLiteral("/lotto648.socket");
}

void SingleInstance::listen(const QString& path)
{
    // Only the holder of the lock gets here, so a socket already at the path was left by a copy
    // that was killed: nobody listens on it any more.
    QLocalServer::removeServer(path);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            // The connection itself is the message; nothing is read from it.
            socket->disconnectFromServer();
            socket->deleteLater();
            if (anotherStart_)
                anotherStart_();
        }
    });
    // A copy that cannot listen still runs; later starts then only end quietly.
    server_->listen(path);
}

void SingleInstance::knock(const QString& path)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (socket.waitForConnected(knockMilliseconds))
        socket.disconnectFromServer();
}

} // namespace lotto
