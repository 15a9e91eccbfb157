#include "single_instance.h"

#include "data/draw_store.h"
#include "draw_store_location.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace lotto {
namespace {

constexpr const char* lockName = "lotto648.lock";
constexpr const char* socketName = "lotto648.socket";

// The bytes of the lock file: every writer locks the store's, the program its own as well.
constexpr off_t storeByte = 0;
constexpr off_t programByte = 1;

// How long a later start waits for the running copy to take its knock. A running copy answers
// in well under a millisecond; one that does not answer at all must not hold up the start.
constexpr int knockMilliseconds = 1000;

std::string errorText(int error)
{
    return std::strerror(error);
}

// Locks one byte of `fd` for writing, or tells whether another open file holds it. The locks
// belong to the open file, not to the process, so that they conflict between any two holders,
// also within one process, and closing any other descriptor of the file leaves them alone.
bool tryLock(int fd, off_t byte)
{
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

bool isLockedElsewhere(int fd, off_t byte)
{
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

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

SingleInstance::SingleInstance(Presence presence)
{
    if (auto problem = createDrawStoreFolder()) {
        problem_ = *problem;
        return;
    }
    take(drawStoreFolder(), presence);
}

SingleInstance::SingleInstance(const QString& directory, Presence presence)
{
    take(QFile::encodeName(directory).toStdString(), presence);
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
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

QString SingleInstance::lockPath(const QString& directory)
{
    return directory + '/' + lockName;
}

QString SingleInstance::socketPath(const QString& directory)
{
    return directory + '/' + socketName;
}

void SingleInstance::take(const std::string& folder, Presence presence)
{
    const QString shown = displayedPath(folder);
    struct stat status
    {
    };
    if (::stat(folder.c_str(), &status) != 0) {
        problem_ = shown.toStdString() + ": " + errorText(errno);
        return;
    }
    // Whoever may write in the folder could take the lock first, or put something else in its
    // place: the store's folder must be the user's alone.
    if (status.st_mode & S_IWOTH) {
        problem_ = shown.toStdString() +
                   ": every user may write in this folder, so it cannot guard the saved draws; "
                   "make it private (chmod 700 on it)";
        return;
    }
    const std::string path = folder + '/' + lockName;
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        problem_ =
            displayedPath(path).toStdString() + ": the lock cannot be opened: " + errorText(errno);
        return;
    }
    lockFd_ = fd;

    if (presence == Presence::announce && !tryLock(fd, programByte)) {
        outcome_ = Outcome::programRunning;
        knock(folder);
        return;
    }
    // The program waits a little for a command that is saving, as a save waits for the store.
    const QDeadlineTimer deadline(presence == Presence::announce ? DrawStore::busyTimeoutMs : 0);
    while (!tryLock(fd, storeByte)) {
        if (deadline.hasExpired()) {
            outcome_ = presence == Presence::quiet && isLockedElsewhere(fd, programByte)
                           ? Outcome::programRunning
                           : Outcome::storeBusy;
            // A program that may not start holds nothing, so that the next start is not
            // taken for a running program.
            ::close(lockFd_);
            lockFd_ = -1;
            return;
        }
        QThread::msleep(20);
    }
    outcome_ = Outcome::first;
    if (presence == Presence::announce)
        listen(folder);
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
