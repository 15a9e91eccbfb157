#include "single_instance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace lotto {
namespace {

constexpr const char* socketName = "lotto648.socket";

// How long a later start waits for the running copy to take its knock. A running copy answers
// in well under a millisecond; one that does not answer at all must not hold up the start.
constexpr int knockMilliseconds = 1000;

// A Unix socket address for the socket in `folder`. A folder too deep for a socket address is
// reached through this process's descriptor of it, which the address then needs while it is used.
class SocketAddress
{
public:
    explicit SocketAddress(const std::string& folder)
    {
        std::string path = folder + '/' + socketName;
        if (path.size() >= sizeof(address.sun_path)) {
            folderFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (folderFd < 0)
                return;
            path = "/proc/self/fd/" + std::to_string(folderFd) + '/' + socketName;
        }
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        valid = true;
    }
    ~SocketAddress()
    {
        if (folderFd >= 0)
            ::close(folderFd);
    }
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;

    explicit operator bool() const { return valid; }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address); }
    socklen_t size() const { return sizeof(address); }
    const char* path() const { return address.sun_path; }

private:
    sockaddr_un address{};
    int folderFd = -1;
    bool valid = false;
};

int unixSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

} // namespace

namespace {

StoreLock::Holder holderOf(SingleInstance::Presence presence)
{
    return presence == SingleInstance::Presence::announce ? StoreLock::Holder::program
                                                          : StoreLock::Holder::command;
}

SingleInstance::Outcome outcomeOf(StoreLock::Outcome outcome)
{
    switch (outcome) {
    case StoreLock::Outcome::held:
        return SingleInstance::Outcome::first;
    case StoreLock::Outcome::programRunning:
        return SingleInstance::Outcome::programRunning;
    case StoreLock::Outcome::storeBusy:
        return SingleInstance::Outcome::storeBusy;
    case StoreLock::Outcome::unwritable:
        return SingleInstance::Outcome::unwritable;
    case StoreLock::Outcome::failed:
        break;
    }
    return SingleInstance::Outcome::failed;
}

} // namespace

SingleInstance::SingleInstance(Presence presence) : lock_(holderOf(presence))
{
    announce(presence);
}

SingleInstance::SingleInstance(const QString& directory, Presence presence)
    : lock_(QFile::encodeName(directory).toStdString(), holderOf(presence))
{
    announce(presence);
}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock, so that the next holder of the lock finds no socket of
    // this copy's.
    notifier_.reset();
    if (listener_ >= 0) {
        ::close(listener_);
        ::unlink(socketPath_.c_str());
    }
}

QString SingleInstance::lockPath(const QString& directory)
{
    return QFile::decodeName(
        QByteArray::fromStdString(StoreLock::lockPath(QFile::encodeName(directory).toStdString())));
}

QString SingleInstance::socketPath(const QString& directory)
{
    return directory + '/' + socketName;
}

SingleInstance::Outcome SingleInstance::outcome() const
{
    return outcomeOf(lock_.outcome());
}

void SingleInstance::announce(Presence presence)
{
    if (presence != Presence::announce)
        return;
    if (lock_.outcome() == StoreLock::Outcome::programRunning)
        knock(lock_.folder());
    else if (lock_.held())
        listen(lock_.folder());
}

void SingleInstance::listen(const std::string& folder)
{
    // A copy that cannot listen still runs; later starts then only end quietly.
    const SocketAddress address(folder);
    if (!address)
        return;
    const int fd = unixSocket();
    if (fd < 0)
        return;
    // Only the holder of the program's lock gets here, so a socket already at the path was left
    // by a copy that was killed: nobody listens on it any more.
    ::unlink(address.path());
    if (::bind(fd, address.get(), address.size()) != 0 ||
        ::chmod(address.path(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    listener_ = fd;
    socketPath_ = folder + '/' + socketName;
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

void SingleInstance::knock(const std::string& folder)
{
    const SocketAddress address(folder);
    if (!address)
        return;
    const int fd = unixSocket();
    if (fd < 0)
        return;
    // A full queue (EAGAIN) means the running copy is busy: try again for a while. A refused
    // connection or a missing file means nobody listens: give up at once.
    const QDeadlineTimer deadline(knockMilliseconds);
    while (::connect(fd, address.get(), address.size()) != 0 &&
           (errno == EAGAIN || errno == EINTR) && !deadline.hasExpired())
        QThread::msleep(5);
    ::close(fd);
}

} // namespace lotto
