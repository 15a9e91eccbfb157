#include "store_lock.h"

#include "draw_store.h"
#include "store_location.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace lotto {
namespace {

constexpr const char* lockName = "lotto648.lock";

// The bytes of the lock file: every writer locks the store's, the program its own as well.
constexpr off_t storeByte = 0;
constexpr off_t programByte = 1;

std::string errorText(int error)
{
    return std::strerror(error);
}

struct flock byteRange(off_t byte)
{
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return lock;
}

// Locks one byte of `fd` for writing, or tells whether another open file holds it. The locks
// belong to the open file, not to the process, so that they conflict between any two holders,
// also within one process, and closing any other descriptor of the file leaves them alone.
bool tryLock(int fd, off_t byte)
{
    struct flock lock = byteRange(byte);
    while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

bool isLockedElsewhere(int fd, off_t byte)
{
    struct flock lock = byteRange(byte);
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// Why `folder` cannot hold the lock, or nothing when it can.
std::optional<std::string> folderProblem(const std::string& folder)
{
    struct stat status
    {
    };
    if (::stat(folder.c_str(), &status) != 0)
        return folder + ": " + errorText(errno);
    // Whoever may write in the folder could take the lock first, or put something else in its
    // place: the store's folder must be the user's alone.
    if (status.st_mode & S_IWOTH)
        return folder + ": every user may write in this folder, so it cannot guard the saved "
                        "draws; make it private (chmod 700 on it)";
    return std::nullopt;
}

} // namespace

StoreLock::StoreLock(Holder holder)
{
    if (auto problem = createDrawStoreFolder()) {
        problem_ = *problem;
        return;
    }
    folder_ = drawStoreFolder();
    take(holder);
}

StoreLock::StoreLock(const std::string& folder, Holder holder) : folder_(folder)
{
    take(holder);
}

StoreLock::~StoreLock()
{
    release();
}

StoreLock::StoreLock(StoreLock&& other) noexcept
    : outcome_(std::exchange(other.outcome_, Outcome::failed)), problem_(std::move(other.problem_)),
      folder_(std::move(other.folder_)), fd_(std::exchange(other.fd_, -1))
{
}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept
{
    if (this != &other) {
        release();
        outcome_ = std::exchange(other.outcome_, Outcome::failed);
        problem_ = std::move(other.problem_);
        folder_ = std::move(other.folder_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void StoreLock::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

std::string StoreLock::lockPath(const std::string& folder)
{
    return folder + '/' + lockName;
}

void StoreLock::take(Holder holder)
{
    if (auto problem = folderProblem(folder_)) {
        problem_ = *problem;
        return;
    }
    const std::string path = lockPath(folder_);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd_ < 0) {
        problem_ = path + ": the lock cannot be opened: " + errorText(errno);
        return;
    }
    if (holder == Holder::program && !tryLock(fd_, programByte)) {
        outcome_ = Outcome::programRunning;
        return;
    }
    // The program waits a little for a command that is saving, as a save waits for the store.
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::milliseconds(holder == Holder::program ? DrawStore::busyTimeoutMs : 0);
    while (!tryLock(fd_, storeByte)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            outcome_ = holder == Holder::command && isLockedElsewhere(fd_, programByte)
                           ? Outcome::programRunning
                           : Outcome::storeBusy;
            // A program that may not start holds nothing, so that the next start is not
            // taken for a running program.
            release();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    outcome_ = Outcome::held;
}

} // namespace lotto
