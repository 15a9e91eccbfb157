#include "store_lock.h"

#include "draw_store.h"
#include "store_files.h"
#include "store_location.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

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
    if (status.st_uid != ::geteuid())
        return folder + ": this folder belongs to another user, who could change the saved "
                        "draws or block them; use a folder of your own";
    return std::nullopt;
}

// The files of the store this process names: the real file, its side files, and the lock
// beside it and beside the name.
std::vector<std::string> storeFiles()
{
    const std::string store = drawStorePath();
    if (store.empty())
        return {};
    const std::string real = resolveStorePath(store);
    return {real,
            real + "-wal",
            real + "-shm",
            real + "-journal",
            StoreLock::lockPath(folderOf(real)),
            StoreLock::lockPath(resolveStorePath(drawStoreFolder()))};
}

bool cannotWrite(int error)
{
    return error == EACCES || error == EROFS || error == EPERM;
}

} // namespace

StoreLock::StoreLock(Holder holder)
{
    if (auto problem = createDrawStoreFolder()) {
        problem_ = *problem;
        outcome_ = Outcome::unwritable;
        return;
    }
    // The folder that names the store is checked as well as the one it lies in: whoever may
    // change it could point the store elsewhere.
    if (auto problem = folderProblem(drawStoreFolder())) {
        problem_ = *problem;
        return;
    }
    folder_ = folderOf(resolveStorePath(drawStorePath()));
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
      folder_(std::move(other.folder_)), busyCommand_(std::move(other.busyCommand_)),
      named_(std::exchange(other.named_, false)), fd_(std::exchange(other.fd_, -1))
{
}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept
{
    if (this != &other) {
        release();
        outcome_ = std::exchange(other.outcome_, Outcome::failed);
        problem_ = std::move(other.problem_);
        folder_ = std::move(other.folder_);
        busyCommand_ = std::move(other.busyCommand_);
        named_ = std::exchange(other.named_, false);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void StoreLock::release()
{
    // Still the holder: the name goes before the lock does.
    if (fd_ >= 0 && named_) {
        [[maybe_unused]] const int emptied = ::ftruncate(fd_, 0);
    }
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    named_ = false;
}

void StoreLock::name(const std::string& command)
{
    if (!held() || command.empty())
        return;
    named_ = true;
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd_, command.data(), command.size(), 0);
    }
}

std::string StoreLock::readName() const
{
    char text[64];
    const ssize_t length = ::pread(fd_, text, sizeof text, 0);
    if (length <= 0)
        return {};
    std::string name(text, static_cast<std::size_t>(length));
    // Only a plain word is a command's name; anything else was not written by one.
    for (const char c : name)
        if (!(c >= 'a' && c <= 'z'))
            return {};
    return name;
}

std::string StoreLock::lockPath(const std::string& folder)
{
    return folder + '/' + lockName;
}

bool StoreLock::isStoreFile(const std::string& path)
{
    const std::string real = resolveStorePath(path);
    const std::vector<std::string> files = storeFiles();
    if (std::find(files.begin(), files.end(), real) != files.end())
        return true;
    struct stat status
    {
    };
    return ::stat(real.c_str(), &status) == 0 && isStoreFile(status.st_dev, status.st_ino);
}

bool StoreLock::isStoreFile(dev_t device, ino_t inode)
{
    for (const std::string& file : storeFiles()) {
        struct stat status
        {
        };
        if (::stat(file.c_str(), &status) == 0 && status.st_dev == device && status.st_ino == inode)
            return true;
    }
    return false;
}

bool StoreLock::openFile()
{
    if (auto problem = folderProblem(folder_)) {
        problem_ = *problem;
        return false;
    }
    const std::string path = lockPath(folder_);
    // Not blocking, so that a FIFO in its place cannot hold the start up; and refused then.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                 S_IRUSR | S_IWUSR);
    if (fd_ < 0) {
        const int error = errno;
        problem_ = path + ": the lock cannot be opened: " + errorText(error);
        if (cannotWrite(error))
            outcome_ = Outcome::unwritable;
        return false;
    }
    struct stat status
    {
    };
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        problem_ = path + ": the lock is not a regular file of this user's; move it away";
        release();
        return false;
    }
    return true;
}

bool StoreLock::waitForStore(Holder holder)
{
    // The program waits a little for a command that is saving, as a save waits for the store;
    // a command waits for another command, but never for the program.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(
                              holder == Holder::program ? DrawStore::busyTimeoutMs : commandWaitMs);
    while (!tryLock(fd_, storeByte)) {
        if (holder == Holder::command && isLockedElsewhere(fd_, programByte)) {
            outcome_ = Outcome::programRunning;
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            outcome_ = Outcome::storeBusy;
            busyCommand_ = readName();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void StoreLock::take(Holder holder)
{
    if (!openFile())
        return;
    if (holder == Holder::program && !tryLock(fd_, programByte)) {
        outcome_ = Outcome::programRunning;
        return;
    }
    if (!waitForStore(holder)) {
        // A program that may not start holds nothing, so that the next start is not taken for
        // a running program.
        release();
        return;
    }
    outcome_ = Outcome::held;
}

} // namespace lotto
