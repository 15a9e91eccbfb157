#pragma once

#include "draw.h"
#include "draw_history.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct sqlite3;

namespace lotto {

// One week of the store: the archive index of its Saturday and the numbers saved for it.
struct StoredWeek
{
    int week = 0;
    Draw draw;

    bool operator==(const StoredWeek&) const = default;
};

// Why `draw` may not be kept in the store, or nothing when it may. The one rule for every draw
// that goes into the store or comes out of it: six different numbers from 1 to 48, in any order,
// or six zeros for a week without a draw.
std::optional<std::string> storedDrawProblem(const Draw& draw);
// The same rule over the six values as read, before they are known to fit a Draw.
std::optional<std::string>
storedNumbersProblem(const std::array<long long, numbersPerDraw>& numbers);

// Why `week` may not be kept in the store, or nothing when it may: it must be a week the
// calendar can date (index * 7 + 5 <= 32767).
std::optional<std::string> storedWeekProblem(int week);

// What became of an operation on the store, for callers that act on the kind of failure: a
// busy store or a full disk is sound and worth trying again later; an untrusted one is never
// written.
enum class StoreStatus
{
    ok,
    // Another process holds the file for longer than an operation waits.
    busy,
    // The disk (or the user's quota) has no room for the file or its journal.
    diskFull,
    // The file is not a store this program trusts: foreign, damaged, newer or impossible.
    untrusted,
    // Any other failure: the file or its folder cannot be reached or written, and the like.
    failed,
};
// The words for a status that has one fixed reason ("the disk is full"); empty for the others,
// whose reasons differ case by case.
const char* storeStatusText(StoreStatus status);

// How a version of a week came into the store.
enum class VersionSource
{
    entry,  // saved in the entry window
    import, // brought in from a file
    undo,   // an undo of the latest version
    add,    // saved by the add command
    older,  // kept from a store of the first schema, which did not record versions
};
const char* versionSourceText(VersionSource source);

// One saved version of a week. The store keeps every version; the week's numbers are those of
// its latest one.
struct StoredVersion
{
    std::int64_t id = 0; // grows with every version
    int week = 0;
    // Nothing when the version takes the week's saved numbers back: the week shows its built-in
    // draw again, or, beyond the built-in weeks, is no longer in the history.
    std::optional<Draw> draw;
    // Seconds since 1970-01-01 UTC; nothing for versions kept from a store of the first schema.
    std::optional<std::int64_t> savedAt;
    VersionSource source = VersionSource::entry;

    bool operator==(const StoredVersion&) const = default;
};

// A version as a list of changes shows it: with what the week held before it.
struct VersionChange
{
    enum class Replaced
    {
        newWeek,      // the week was not in the history before
        builtIn,      // the week held its built-in draw, `replacedDraw`
        savedVersion, // the week held an earlier saved version's numbers, `replacedDraw`
    };
    StoredVersion version;
    Replaced replaced = Replaced::newWeek;
    Draw replacedDraw;
};

// What an undo of the latest version does, or would do.
struct UndoPlan
{
    enum class Kind
    {
        restore,    // the week gets the numbers of its version before the latest one
        toBuiltIn,  // the week shows its built-in draw again
        removeWeek, // the week, the last of the history and not a built-in one, goes
    };
    Kind kind = Kind::restore;
    int week = 0;
    std::int64_t undoneVersion = 0;
    Draw before; // what the week shows now
    Draw after;  // what it shows afterwards (six zeros when it is removed)
    // The week is not in the history now (its latest version removed it), and comes back.
    bool weekComesBack = false;
    // Empty when the undo can be done; otherwise why not.
    std::string refusal;
    StoreStatus status = StoreStatus::ok;
    bool ok() const { return refusal.empty(); }
};
// "restored the draw of Saturday March  1, 1997 to 2 7 19 23 31 44 (it was 2 7 20 23 31 44)",
// "would remove ..." when `done` is false.
std::string undoText(const UndoPlan& plan, bool done);

// The file of the store with every symbolic link resolved, so that its journal's side files
// (-wal, -shm) and anything else kept beside it are looked for beside the real file. A path
// whose file does not exist yet is resolved as far as its folder; a link to a missing file
// resolves to the file it names.
std::string resolveStorePath(const std::string& path);

// The saved draws on disk: an SQLite file that keeps every saved version of a week, written in
// WAL mode with full synchronisation, one transaction per save, so that a save that was
// acknowledged survives a crash or a power cut. The schema version lives in user_version and
// the file is marked as this program's by its application_id; only the exact tables and index
// the program writes are trusted, nothing more (no trigger, no view, no extra column).
//
// Schema 1 held one row per week; a store of schema 1 is read as it is, and migrated to schema 2
// in one transaction the first time it is opened for writing, after a copy of the old file has
// been kept beside it (its name with ".schema1" after it).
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
    static constexpr int schemaVersion = 2;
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
    // The schema of the file: 1 until a store opened for writing has migrated it.
    int fileSchema() const { return fileSchema_; }
    // The kind of the last failure of a save or an undo.
    StoreStatus lastStatus() const { return lastStatus_; }

    // Folds the journal into the file and closes it; says why when the journal could not be
    // folded (the saves are safe in the journal then, and the next open folds it). Also done
    // by the destructor.
    std::optional<std::string> close();

    struct Read
    {
        // In ascending week order.
        std::vector<StoredWeek> weeks;
        // Empty when every row was read and passed the checks; otherwise `weeks` is empty and
        // this says what is wrong.
        std::string error;
        StoreStatus status = StoreStatus::ok;
        bool ok() const { return error.empty(); }
    };
    // Every stored week with its latest numbers (weeks whose saved numbers were taken back are
    // left out), after checking the file's integrity and each row.
    Read readWeeks() const;

    struct Versions
    {
        // Oldest first.
        std::vector<StoredVersion> versions;
        std::string error;
        StoreStatus status = StoreStatus::ok;
        bool ok() const { return error.empty(); }
    };
    // Every version, checked as readWeeks checks the weeks. A store of schema 1 has one version
    // of each week, from an older store.
    Versions readVersions() const;

    struct Changes
    {
        // Newest first.
        std::vector<VersionChange> changes;
        std::string error;
        StoreStatus status = StoreStatus::ok;
        bool ok() const { return error.empty(); }
    };
    // The versions newest first, each with what it replaced, over the history `base` the store
    // is applied to (the built-in one); with `savedSince`, only those saved at or after it.
    Changes listChanges(const DrawHistory& base,
                        std::optional<std::int64_t> savedSince = std::nullopt) const;

    // Saves one week in one transaction. Returns nothing only after the commit has returned,
    // that is when the week is on disk; otherwise the reason, and the store is unchanged.
    std::optional<std::string> saveWeek(const StoredWeek& week,
                                        VersionSource source = VersionSource::entry,
                                        std::int64_t savedAt = now());
    // Saves all `weeks` in one transaction: all of them or, with the reason returned, none.
    std::optional<std::string> saveWeeks(std::span<const StoredWeek> weeks,
                                         VersionSource source = VersionSource::import,
                                         std::int64_t savedAt = now());

    // What an undo of the latest version would do over `base`, without doing it.
    UndoPlan planUndo(const DrawHistory& base) const;
    // Takes the latest version back in one transaction, by saving a version that restores what
    // the week held before it; an undo is itself a version, so it can be undone in turn. Returns
    // what was done, or why nothing was.
    UndoPlan undo(const DrawHistory& base, std::int64_t savedAt = now());

private:
    DrawStore(sqlite3* db, std::string path, std::string realPath, bool readOnly);
    struct ScanFailure
    {
        std::string error;
        StoreStatus status;
    };
    // Hands each version row to `take`, oldest first, checked as readWeeks checks the weeks;
    // what stopped the reading, if something did.
    std::optional<ScanFailure>
    scanVersions(bool checkIntegrity, const std::function<void(const StoredVersion&)>& take) const;
    std::optional<std::string> checkSchema();
    std::optional<std::string> migrate();
    std::string failure(const std::string& doing) const;
    std::optional<std::string> fail(const std::string& doing);
    std::optional<std::string> writeVersions(std::span<const StoredVersion> versions);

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

struct DrawStore::Opened
{
    std::optional<DrawStore> store;
    // Why the store could not be opened; empty when `store` holds it.
    std::string error;
    StoreStatus status = StoreStatus::ok;
};

// Applies stored weeks (in ascending order) over `history`: weeks the history knows are
// corrections, and the weeks after its last one must follow it in order without a gap. Returns
// the reason and leaves `history` as it was when the weeks do not fit. The RecentTable is
// rebuilt.
std::optional<std::string> applyStoredWeeks(DrawHistory& history,
                                            std::span<const StoredWeek> weeks);

// The store as the program uses it for one run: where the file is, why saving is off when it
// is, and the connection. A store that cannot be trusted is never written: loading it leaves the
// history as it was and turns saving off with the reason. The program opens a trusted store for
// writing at once, which folds a journal an earlier run left behind (and migrates a store of
// schema 1); closing folds it again. A store that is busy, or on a full disk, is sound: loading
// says so, and the next save reads it again.
class SavedDraws
{
public:
    // No file at all: saves change memory only (for tests of the windows).
    SavedDraws() = default;

    // Reads the store at `path`, when there is one, and applies it over `history` (the built-in
    // one), without writing a byte, not even the journal's side files. The file is opened for
    // writing, or created, at the first save.
    static SavedDraws load(const std::string& path, DrawHistory& history);
    // The same for the one writer of the store (the program, holding its lock): a trusted store
    // is opened for writing at once, which folds a journal left behind and migrates a store of
    // schema 1.
    static SavedDraws open(const std::string& path, DrawHistory& history);

    SavedDraws(SavedDraws&&) = default;
    SavedDraws& operator=(SavedDraws&&) = default;
    ~SavedDraws();

    const std::string& path() const { return path_; }
    // Empty while saving works; otherwise why it is off, or why the file is not read yet,
    // naming the file.
    const std::string& problem() const { return problem_; }
    StoreStatus status() const { return status_; }
    // True while the file was busy or the disk full: the next save reads it again.
    bool retrying() const
    {
        return status_ == StoreStatus::busy || status_ == StoreStatus::diskFull;
    }

    // Folds the journal into the file and closes it, as the end of the program does; says why
    // when that failed. Saving needs a new load afterwards.
    std::optional<std::string> close();

    // saveDraw that lasts: the draw is committed to the store first, and `history` changes only
    // when the store has taken it. Returns the reason when either refuses; then neither changed.
    std::optional<std::string> save(DrawHistory& history, int row, const Draw& numbers);

private:
    // Reads the file and applies it over `history`; sets problem_ and status_. A writer then
    // opens the store for writing.
    void read(DrawHistory& history);

    bool writer = false;

    std::string path_;
    std::string problem_;
    StoreStatus status_ = StoreStatus::ok;
    std::optional<DrawStore> store;
};

} // namespace lotto
