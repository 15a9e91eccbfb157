/*
 * Answers what the store needs to know about its file before and after SQLite opens it, using
 * plain system calls. resolveStorePath() comes first, because the other checks build the side
 * files' names by adding a suffix to the real path. A SideFiles is made before an attempt and
 * asked to clean up after it, once journalIdle() finds the journal unused.
 */
#include "store_files.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace lotto {

bool fileExists(const std::string& path)
{
    struct stat info
    {
    };
    // stat follows links, so a link to a missing file counts as missing.
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> storeFileProblem(const std::string& realPath)
{
    const struct
    {
        const char* suffix;
        const char* what;
    } files[] = {{"", "it"},
                 {"-wal", "its journal draws.sqlite-wal"},
                 {"-shm", "its journal draws.sqlite-shm"},
                 {"-journal", "its journal draws.sqlite-journal"}};
    for (const auto& file : files) {
        struct stat info
        {
        };
        // A missing file is passed over, so a store not made yet has no problem.
        if (::stat((realPath + file.suffix).c_str(), &info) != 0)
            continue;
        if (!S_ISREG(info.st_mode))
            return std::string(file.what) + " is not a regular file";
        // The effective user is compared, so even root is refused a store that a user owns.
        if (info.st_uid != ::geteuid())
            return std::string(file.what) + " belongs to another user, who could change it";
    }
    return std::nullopt;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void syncFolder(const std::string& folder)
{
    // A rename lives in the folder's own data, which syncing the file need not cover. A folder
    // that cannot be opened is skipped silently.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

off_t sizeOf(const std::string& path)
{
    struct stat info
    {
    };
    return ::stat(path.c_str(), &info) == 0 ? info.st_size : -1;
}

namespace {

// True when another process holds a lock on `path`: an SQLite connection that has the store
// open in WAL mode keeps a lock on its -shm file.
bool lockedByAnotherProcess(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe
    {
    };
    // A write lock conflicts with read and write locks alike, so F_GETLK reports either; it
    // ignores this process's own. Closing fd drops those, so no connection of this process may be
    // open on the file.
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

} // namespace

bool journalIdle(const std::string& realPath)
{
    const off_t wal = sizeOf(realPath + "-wal");
    return wal <= 0 && !lockedByAnotherProcess(realPath + "-shm");
}

SideFiles::SideFiles(std::string realPath) : path(std::move(realPath))
{
    walExisted = fileExists(path + "-wal");
    shmExisted = fileExists(path + "-shm");
}

void SideFiles::removeMadeEmpty() const
{
    // If either file was there before the attempt, both stay.
    if (walExisted || shmExisted || !journalIdle(path))
        return;
    ::unlink((path + "-wal").c_str());
    ::unlink((path + "-shm").c_str());
}

std::string resolveStorePath(const std::string& path)
{
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        std::string resolved = real;
        std::free(real);
        return resolved;
    }
    // A link to a file not made yet: the file it names.
    std::string target = path;
    // The limit ends a circle of links, such as a to b to a.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info
        {
        };
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        std::string link(4096, '\0');
        const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
        if (length <= 0)
            break;
        link.resize(static_cast<std::size_t>(length));
        // A relative link counts from its own folder: /a/s.db naming ../b/s.db gives /a/../b/s.db,
        // which realpath below turns into /b/s.db.
        target = link.front() == '/' ? link : folderOf(target) + "/" + link;
    }
    const auto slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (char* folder = ::realpath(folderOf(target).c_str(), nullptr)) {
        std::string resolved = std::string(folder) + (std::strcmp(folder, "/") == 0 ? "" : "/");
        std::free(folder);
        return resolved + name;
    }
    return target;
}

} // namespace lotto
