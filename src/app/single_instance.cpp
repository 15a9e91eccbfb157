#include "single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// The address of the socket file at `path`, or nothing when the path is too long for one.
std::optional<sockaddr_un> socketAddress(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (static_cast<std::size_t>(name.size()) >= sizeof(address.sun_path))
        return std::nullopt;
    std::copy(name.begin(), name.end(), address.sun_path);
    return address;
}

int unixSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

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
    notifier_.reset();
    if (listener_ >= 0) {
        ::close(listener_);
        QFile::remove(socketPath_);
    }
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
    // A copy that cannot listen still runs; later starts then only end quietly.
    const std::optional<sockaddr_un> address = socketAddress(path);
    if (!address)
        return;
    const int fd = unixSocket();
    if (fd < 0)
        return;
    // Only the holder of the lock gets here, so a socket already at the path was left by a copy
    // that was killed: nobody listens on it any more.
    QFile::remove(path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
        ::chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    listener_ = fd;
    socketPath_ = path;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        // The connection itself is the message; nothing is read from it.
        int connection;
        while ((connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
            ::close(connection);
            if (anotherStart_)
                anotherStart_();
        }
    });
}

void SingleInstance::knock(const QString& path)
{
    const std::optional<sockaddr_un> address = socketAddress(path);
    if (!address)
        return;
    const int fd = unixSocket();
    if (fd < 0)
        return;
    // A full queue (EAGAIN) means the running copy is busy: try again for a while. A refused
    // connection or a missing file means nobody listens: give up at once.
    const QDeadlineTimer deadline(knockMilliseconds);
    while (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 &&
           (errno == EAGAIN || errno == EINTR) && !deadline.hasExpired())
        QThread::msleep(5);
    ::close(fd);
}

} // namespace lotto
