#pragma once
#include "store_files.h"
#include "store_versions.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct sqlite3;

namespace lotto {

// Why the rows of a store cannot be read or trusted (store_sqlite.h).
struct RowsProblem;

// The saved draws on disk: an SQLite file that keeps every saved version of a week, written in
// WAL mode with full synchronisation, one transaction per save, so that a save that was
// acknowledged survives a crash or a power cut. The schema version lives in user_version and
// the file is marked as this program's by its application_id; only the exact tables and index
// the program writes are trusted, nothing more (no trigger, no view, no extra column).
//
// Every version belongs to a change: what one action saved (one save in the entry window, one
// add, one import), or what one undo or redo wrote. The program numbers versions and changes
// itself, one after the other, and refuses a save when the numbers have run out.
//
// Schema 1 held one row per week, schema 2 every version without its change. A store of an
// earlier schema is read as it is, each of its versions a change of its own, and migrated to
// schema 3 in one transaction the first time it is opened for writing, after a copy of the old
// file has been kept beside it (its name with ".schema1" or ".schema2" after it).
//
// A store is opened either for writing (creating the file when there is none) or read-only; a
// read-only store never writes to the file nor creates one. Opening for writing folds a journal
// left by an earlier run into the file, and closing folds the journal again, so that the file
// alone holds every saved draw once the store is closed. Another process holding the file makes
// an operation fail after a short wait with a message that says so, instead of blocking.
//
// It does not know the built-in history: whether the stored weeks fit a history is decided by
// applyStoredWeeks.
class DrawStore
{
public:
    static constexpr int schemaVersion = 3;
    // "L648" in ASCII.
    static constexpr int applicationId = 0x4C363438;
    // How long an operation waits for another process to let go of the file.
    static constexpr int busyTimeoutMs = 2000;

    struct Opened;

    // Opens the store at `path`, creating it when no file is there. A new file appears whole
    // (it is built aside and renamed into place), so a crash during creation leaves either no
    // store or an empty one. An existing file must be a store of this program with a schema it
    // knows.
    static Opened openForWriting(const std::string& path);
    // Opens an existing store without ever writing to it.
    static Opened openReadOnly(const std::string& path);

    // The time a save records when none is given: now.
    static std::int64_t now();

    DrawStore(DrawStore&& other) noexcept;
    DrawStore& operator=(DrawStore&& other) noexcept;
    DrawStore(const DrawStore&) = delete;
    DrawStore& operator=(const DrawStore&) = delete;
    ~DrawStore();

    // The path as given, and the real file it names.
    const std::string& path() const { return path_; }
    const std::string& realPath() const { return realPath_; }
    bool readOnly() const { return readOnly_; }
    // The schema of the file: the older one until a store opened for writing has migrated it.
    int fileSchema() const { return fileSchema_; }
    // The kind of the last failure of a save or an undo.
    StoreStatus lastStatus() const { return lastStatus_; }

    // Folds the journal into the file and closes it; says why when the journal could not be
    // folded (the saves are safe in the journal then, and the next open folds it). Also done
    // by the destructor.
    std::optional<std::string> close();

    // Each answer says what went wrong (StoreAnswer) and, when nothing did, what was asked for.
    // When every row was read and passed the checks, error is empty; otherwise the list is.
    struct Read : StoreAnswer
    {
        // In ascending week order.
        std::vector<StoredWeek> weeks;
    };
    // Every stored week with its latest numbers (weeks whose saved numbers were taken back are
    // left out), after checking the file's integrity and each row.
    Read readWeeks() const;

    struct Versions : StoreAnswer
    {
        // Oldest first.
        std::vector<StoredVersion> versions;
    };
    // Every version, checked as readWeeks checks the weeks. A store of schema 1 has one version
    // of each week, from an older store.
    Versions readVersions() const;

    struct Changes : StoreAnswer
    {
        // Newest first.
        std::vector<VersionChange> changes;
    };
    // The versions newest first, each with what it replaced, over the history `base` the store
    // is applied to (the built-in one); with `savedSince`, only those saved at or after it.
    Changes listChanges(const DrawHistory& base,
                        std::optional<std::int64_t> savedSince = std::nullopt) const;

    // Saves one week in one transaction, as a change of its own. Returns nothing only after the
    // commit has returned, that is when the week is on disk; otherwise the reason, and the store
    // is unchanged.
    std::optional<std::string> saveWeek(const StoredWeek& week,
                                        VersionSource source = VersionSource::entry,
                                        std::int64_t savedAt = now());
    // Saves all `weeks` in one transaction, as one change: all of them or, with the reason
    // returned, none.
    std::optional<std::string> saveWeeks(std::span<const StoredWeek> weeks,
                                         VersionSource source = VersionSource::import,
                                         std::int64_t savedAt = now());

    // What an undo would do over `base`, without doing it.
    UndoPlan planUndo(const DrawHistory& base) const;
    // Takes back the latest change that is not taken back yet, in one transaction, by saving a
    // version of each of its weeks that restores what the week held before the change; the
    // versions are a change of their own, which names the one taken back. Returns what was
    // done, or why nothing was.
    UndoPlan undo(const DrawHistory& base, std::int64_t savedAt = now());
    // What a redo would do over `base`, without doing it.
    UndoPlan planRedo(const DrawHistory& base) const;
    // Puts back the change the latest undo took back, in one transaction, by saving its weeks'
    // numbers again as a change of their own; a save after that undo ends the redo.
    UndoPlan redo(const DrawHistory& base, std::int64_t savedAt = now());

private:
    DrawStore(sqlite3* db, std::string path, std::string realPath, bool readOnly);
    // Hands each version row to `take`, oldest first, checked as readWeeks checks the weeks;
    // what stopped the reading, if something did.
    std::optional<RowsProblem>
    scanVersions(bool checkIntegrity, const std::function<void(const StoredVersion&)>& take) const;
    std::optional<std::string> checkSchema();
    // Puts the journal of a store opened for writing in WAL mode with full synchronisation, and
    // folds in what an earlier run left in it; what went wrong, if something did.
    std::optional<StoreAnswer> startJournal();
    std::optional<std::string> migrate();
    std::string failure(const std::string& doing) const;
    std::optional<std::string> fail(const std::string& doing);
    // Writes `versions` as the next change, numbering them on from the latest version; why not
    // (the transaction is rolled back then).
    std::optional<std::string> writeVersions(std::span<const StoredVersion> versions);
    // The first version of each change, oldest first, each checked as readVersions checks a
    // row; the versions of a long change after its first are passed over by seeking its end.
    std::optional<RowsProblem> readChangeHeads(std::vector<StoredVersion>& heads) const;
    // What planning needs of the change whose first version is heads[at], over `base`.
    std::optional<RowsProblem> readChange(std::span<const StoredVersion> heads, std::size_t at,
                                          const DrawHistory& base, ChangeReading& reading) const;
    // What taking up the latest change back (or again, with `redo`) does, read in one
    // transaction: the caller's, or one of its own.
    UndoPlan planFromStore(const DrawHistory& base, bool redo) const;
    UndoPlan planInTransaction(const DrawHistory& base, bool redo) const;
    // Takes up a change (back or again) in one transaction.
    UndoPlan takeUp(const DrawHistory& base, bool redo, std::int64_t savedAt);

    sqlite3* db = nullptr;
    std::string path_;
    std::string realPath_;
    bool readOnly_ = false;
    int fileSchema_ = schemaVersion;
    StoreStatus lastStatus_ = StoreStatus::ok;
    // True while the file was made by this opening and nothing has been saved in it: closing
    // after a failed save removes it again, so a refused first save leaves no empty store.
    bool madeEmpty_ = false;
};

// The error says why the store could not be opened; it is empty when `store` holds it.
struct DrawStore::Opened : StoreAnswer
{
    std::optional<DrawStore> store;
};

} // namespace lotto
