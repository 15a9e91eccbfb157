#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

// The plain file operations the store needs around its SQLite file: where it really lies, whether
// its journal is idle, and the durable removal of what an attempt left. No SQLite here.
namespace lotto {

// The file of the store with every symbolic link resolved, so that its journal's side files
// (-wal, -shm) and anything else kept beside it are looked for beside the real file. A path
// whose file does not exist yet is resolved as far as its folder; a link to a missing file
// resolves to the file it names.
std::string resolveStorePath(const std::string& path);

bool fileExists(const std::string& path);

// Why the store at `realPath` (resolved) must not be opened, or nothing when it may: the store
// and its journal's side files, where they exist, must be regular files (a FIFO or a device
// would hang or feed every reader) and belong to the user (another user could change them).
std::optional<std::string> storeFileProblem(const std::string& realPath);
// The folder part of `path`: "." for a bare name, "/" for a file in the root.
std::string folderOf(const std::string& path);
// Makes a rename or removal in `folder` durable.
void syncFolder(const std::string& folder);
// The size of the file, or -1 when it is missing.
off_t sizeOf(const std::string& path);

// True when the journal holds nothing and no other process has the store open: then the file
// itself holds every saved draw. A journal that is missing counts as empty.
bool journalIdle(const std::string& realPath);

// Which side files exist now, to remove afterwards the empty ones an attempt made itself.
struct SideFiles
{
    explicit SideFiles(std::string realPath);
    // After a failed attempt, whose connection is closed: the journal files it made are removed
    // when they hold nothing and nobody else uses them, so the folder is as it was.
    void removeMadeEmpty() const;

    std::string path;
    bool walExisted = false;
    bool shmExisted = false;
};

} // namespace lotto
