#include "draw_store.h"

#include "draw_calendar.h"
#include "store_files.h"
#include "store_sqlite.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <limits>
#include <unistd.h>
#include <utility>

namespace lotto {

namespace {

constexpr const char* selectSchema1 =
    "SELECT week, n1, n2, n3, n4, n5, n6, NULL, NULL, NULL, NULL, NULL FROM draws ORDER BY week";
// In schema 2 every version is a change of its own.
constexpr const char* selectSchema2 = "SELECT week, n1, n2, n3, n4, n5, n6, id, saved_at, source, "
                                      "id, NULL FROM versions ORDER BY id";
constexpr const char* selectLatest = "SELECT id, change_id FROM versions ORDER BY id DESC LIMIT 1";

constexpr const char* insertVersion =
    "INSERT INTO versions(id, week, n1, n2, n3, n4, n5, n6, saved_at, source, change_id, target) "
    "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

std::string selectFor(int fileSchema)
{
    return fileSchema == 1   ? selectSchema1
           : fileSchema == 2 ? selectSchema2
                             : std::string(versionRows) + " ORDER BY id";
}

// A URI that opens `path` as a file nobody changes: no locks and no journal files.
std::string immutableUri(const std::string& path)
{
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

} // namespace

std::int64_t DrawStore::now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

DrawStore::DrawStore(sqlite3* db, std::string path, std::string realPath, bool readOnly)
    : db(db), path_(std::move(path)), realPath_(std::move(realPath)), readOnly_(readOnly)
{
}

DrawStore::DrawStore(DrawStore&& other) noexcept
    : db(std::exchange(other.db, nullptr)), path_(std::move(other.path_)),
      realPath_(std::move(other.realPath_)), readOnly_(other.readOnly_),
      fileSchema_(other.fileSchema_), lastStatus_(other.lastStatus_),
      madeEmpty_(std::exchange(other.madeEmpty_, false))
{
}

DrawStore& DrawStore::operator=(DrawStore&& other) noexcept
{
    if (this != &other) {
        close();
        db = std::exchange(other.db, nullptr);
        path_ = std::move(other.path_);
        realPath_ = std::move(other.realPath_);
        readOnly_ = other.readOnly_;
        fileSchema_ = other.fileSchema_;
        lastStatus_ = other.lastStatus_;
        madeEmpty_ = std::exchange(other.madeEmpty_, false);
    }
    return *this;
}

DrawStore::~DrawStore()
{
    close();
}

std::optional<std::string> DrawStore::close()
{
    if (!db)
        return std::nullopt;
    std::optional<std::string> problem;
    // Folded explicitly, so that the file holds everything even while another process reads
    // the store (the last connection's close would fold it, but only the last one's).
    if (!readOnly_ && !execute(db, "PRAGMA wal_checkpoint(TRUNCATE)"))
        problem = failure("folding the journal into the file");
    if (sqlite3_close(db) != SQLITE_OK && !problem)
        problem = std::string("the file could not be closed");
    db = nullptr;
    if (madeEmpty_ && lastStatus_ != StoreStatus::ok && journalIdle(realPath_)) {
        for (const char* suffix : {"-wal", "-shm", ""})
            ::unlink((realPath_ + suffix).c_str());
        syncFolder(folderOf(realPath_));
    }
    madeEmpty_ = false;
    return problem;
}

namespace {

DrawStore::Opened failedOpening(StoreStatus status, std::string error)
{
    DrawStore::Opened opened;
    opened.status = status;
    opened.error = std::move(error);
    return opened;
}

// Undoes what an attempt to open made: the journal files, and a store it made that holds
// nothing.
void leaveAsFound(const SideFiles& sideFiles, const std::string& real, bool created)
{
    sideFiles.removeMadeEmpty();
    if (created && !fileExists(real + "-wal")) {
        ::unlink(real.c_str());
        syncFolder(folderOf(real));
    }
}

// Asks for the journal in WAL mode; the mode it is in then, empty when the request failed.
std::string walJournalMode(sqlite3* db)
{
    Statement pragma(db, "PRAGMA journal_mode=WAL");
    if (!pragma.prepared() || sqlite3_step(pragma.get()) != SQLITE_ROW)
        return {};
    return reinterpret_cast<const char*>(sqlite3_column_text(pragma.get(), 0));
}

} // namespace

DrawStore::Opened DrawStore::openForWriting(const std::string& path)
{
    const std::string real = resolveStorePath(path);
    bool created = false;
    if (!fileExists(real)) {
        StoreStatus status = StoreStatus::failed;
        if (auto problem = createStore(real, status))
            return failedOpening(status, "it could not be created: " + *problem);
        created = true;
    }
    const SideFiles sideFiles(real);
    std::string error;
    sqlite3* db = openConnection(real, SQLITE_OPEN_READWRITE, error);
    if (!db) {
        leaveAsFound(sideFiles, real, created);
        return failedOpening(StoreStatus::failed, error);
    }
    DrawStore store(db, path, real, false);
    const auto closeAndFail = [&](StoreStatus status, std::string reason) {
        store.readOnly_ = true;
        store.close();
        leaveAsFound(sideFiles, real, created);
        return failedOpening(status, std::move(reason));
    };
    if (auto problem = store.checkSchema()) {
        // Closing must not write to a file that is not ours: a foreign WAL database would be
        // checkpointed on close.
        sqlite3_db_config(store.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return closeAndFail(store.lastStatus_, *problem);
    }
    if (auto problem = store.startJournal())
        return closeAndFail(problem->status, problem->error);
    if (store.fileSchema_ < schemaVersion) {
        // The migration says how it failed: after its rollback the connection no longer knows.
        if (auto problem = store.migrate())
            return closeAndFail(store.lastStatus_, *problem);
    }
    store.madeEmpty_ = created;
    Opened opened;
    opened.store = std::move(store);
    return opened;
}

DrawStore::Opened DrawStore::openReadOnly(const std::string& path)
{
    Opened opened;
    const std::string real = resolveStorePath(path);
    if (!fileExists(real)) {
        opened.error = "there is no such file";
        opened.status = StoreStatus::failed;
        return opened;
    }
    // A reading connection would create the journal's side files when they are missing (and
    // must grow them, which a full disk refuses). When the journal is empty and no other process
    // has the store open, the file itself holds every saved draw: then it is read as it stands.
    sqlite3* db = !journalIdle(real)
                      ? openConnection(real, SQLITE_OPEN_READONLY, opened.error)
                      : openConnection(immutableUri(real), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                       opened.error);
    if (!db) {
        opened.status = StoreStatus::failed;
        return opened;
    }
    DrawStore store(db, path, real, true);
    if (auto problem = store.checkSchema()) {
        opened.error = *problem;
        opened.status = store.lastStatus_;
        return opened;
    }
    opened.store = std::move(store);
    return opened;
}

std::optional<StoreAnswer> DrawStore::startJournal()
{
    // Both settings are checked: a store that cannot keep its journal in WAL mode would not
    // give the durability the saves promise.
    const std::string mode = walJournalMode(db);
    if (mode != "wal" || !execute(db, "PRAGMA synchronous=FULL")) {
        if (mode.empty() || mode == "wal")
            return StoreAnswer{failure("setting up its journal"), statusOf(db)};
        return StoreAnswer{"its journal cannot be kept in WAL mode", StoreStatus::failed};
    }
    // A journal an earlier run left behind is folded in now that the file is known to be ours,
    // without waiting for a process that holds the store (closing folds it whole).
    if (!execute(db, "PRAGMA wal_checkpoint(PASSIVE)"))
        return StoreAnswer{failure("folding the journal into the file"), statusOf(db)};
    return std::nullopt;
}

std::string DrawStore::failure(const std::string& doing) const
{
    return reasonOf(db) + " (while " + doing + ")";
}

std::optional<std::string> DrawStore::fail(const std::string& doing)
{
    lastStatus_ = statusOf(db);
    std::string reason = failure(doing);
    if (!sqlite3_get_autocommit(db))
        execute(db, "ROLLBACK");
    return reason;
}

DrawStore::Versions DrawStore::readVersions() const
{
    Versions read;
    if (auto failure = scanVersions(
            true, [&read](const StoredVersion& version) { read.versions.push_back(version); }))
        return {{failure->error, failure->status}, {}};
    return read;
}

std::optional<RowsProblem>
DrawStore::scanVersions(bool checkIntegrity,
                        const std::function<void(const StoredVersion&)>& take) const
{
    if (checkIntegrity) {
        if (auto problem = integrityProblem(db))
            return problem;
    }

    Statement select(db, selectFor(fileSchema_).c_str());
    if (!select.prepared())
        return unpreparedProblem(db, select);
    int step = SQLITE_OK;
    RowOrder order;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        StoredVersion version;
        if (auto problem = readVersionRow(select.get(), fileSchema_, order, version))
            return RowsProblem{*problem, StoreStatus::untrusted};
        take(version);
    }
    if (step != SQLITE_DONE)
        return RowsProblem{reasonOf(db), statusOf(db)};
    return std::nullopt;
}

DrawStore::Read DrawStore::readWeeks() const
{
    const Versions versions = readVersions();
    if (!versions.ok())
        return {{versions.error, versions.status}, {}};
    return {{}, latestWeeks(versions.versions)};
}

DrawStore::Changes DrawStore::listChanges(const DrawHistory& base,
                                          std::optional<std::int64_t> savedSince) const
{
    // A list changes nothing, so it reads without the integrity check that guards every write:
    // a damaged page still stops the reading, and every row is checked as always. Each version
    // becomes its change as it is read, so that the versions are never held twice.
    Changes listed;
    // What each week shows before the version at hand: its latest earlier saved numbers.
    std::vector<std::optional<Draw>> shown;
    // The first version of each change, for which of them are taken back.
    std::vector<StoredVersion> heads;
    const auto takeVersion = [&](const StoredVersion& version) {
        if (heads.empty() || heads.back().change != version.change)
            heads.push_back(version);
        const auto week = static_cast<std::size_t>(version.week);
        if (shown.size() <= week)
            shown.resize(week + 1);
        VersionChange change{version, VersionChange::Replaced::newWeek, Draw{}};
        if (shown[week]) {
            change.replaced = VersionChange::Replaced::savedVersion;
            change.replacedDraw = *shown[week];
        } else if (version.week < base.drawCount()) {
            change.replaced = VersionChange::Replaced::builtIn;
            change.replacedDraw = base.drawAt(version.week);
        }
        shown[week] = version.draw;
        if (!savedSince || (version.savedAt && *version.savedAt >= *savedSince))
            listed.changes.push_back(change);
    };
    if (auto failure = scanVersions(false, takeVersion))
        return {{failure->error, failure->status}, {}};
    std::reverse(listed.changes.begin(), listed.changes.end());
    ChangeStacks stacks = walkChanges(heads);
    std::sort(stacks.undone.begin(), stacks.undone.end());
    for (VersionChange& change : listed.changes)
        change.takenBack =
            std::binary_search(stacks.undone.begin(), stacks.undone.end(), change.version.change);
    return listed;
}

std::optional<std::string> DrawStore::saveWeek(const StoredWeek& week, VersionSource source,
                                               std::int64_t savedAt)
{
    return saveWeeks(std::span<const StoredWeek>(&week, 1), source, savedAt);
}

std::optional<std::string> DrawStore::saveWeeks(std::span<const StoredWeek> weeks,
                                                VersionSource source, std::int64_t savedAt)
{
    lastStatus_ = StoreStatus::ok;
    if (readOnly_) {
        lastStatus_ = StoreStatus::failed;
        return std::string("the store was opened for reading only");
    }
    for (const StoredWeek& week : weeks) {
        if (auto problem = storedWeekProblem(week.week))
            return *problem;
        if (auto problem = storedDrawProblem(week.draw))
            return *problem;
    }
    std::vector<StoredVersion> versions;
    versions.reserve(weeks.size());
    for (const StoredWeek& week : weeks)
        versions.push_back({0, week.week, week.draw, savedAt, source, 0, std::nullopt});
    if (!execute(db, "BEGIN IMMEDIATE"))
        return fail("starting the save");
    if (auto failed = writeVersions(versions))
        return failed;
    if (!execute(db, "COMMIT"))
        return fail("committing the save");
    madeEmpty_ = false;
    return std::nullopt;
}

std::optional<std::string> DrawStore::writeVersions(std::span<const StoredVersion> versions)
{
    // Numbered by the program, on from the latest version, so that the order of the versions
    // is its own: a number SQLite chose when the largest is taken would be anywhere.
    Statement latest(db, selectLatest);
    if (!latest.prepared())
        return fail("preparing the save");
    const int step = sqlite3_step(latest.get());
    if (step != SQLITE_ROW && step != SQLITE_DONE)
        return fail("reading the latest version");
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    const std::int64_t lastId = step == SQLITE_ROW ? sqlite3_column_int64(latest.get(), 0) : 0;
    const std::int64_t lastChange = step == SQLITE_ROW ? sqlite3_column_int64(latest.get(), 1) : 0;
    if (lastId > largest - static_cast<std::int64_t>(versions.size()) || lastChange == largest) {
        if (!sqlite3_get_autocommit(db))
            execute(db, "ROLLBACK");
        lastStatus_ = StoreStatus::failed;
        return std::string("the store has used up the numbers of its versions, so it takes no "
                           "more saves");
    }
    Statement insert(db, insertVersion);
    if (!insert.prepared())
        return fail("preparing the save");
    std::int64_t id = lastId;
    for (const StoredVersion& version : versions) {
        sqlite3_bind_int64(insert.get(), 1, ++id);
        sqlite3_bind_int(insert.get(), 2, version.week);
        for (int i = 0; i < numbersPerDraw; ++i) {
            if (version.draw)
                sqlite3_bind_int(insert.get(), i + 3,
                                 version.draw->numbers[static_cast<std::size_t>(i)]);
            else
                sqlite3_bind_null(insert.get(), i + 3);
        }
        if (version.savedAt)
            sqlite3_bind_int64(insert.get(), 9, *version.savedAt);
        else
            sqlite3_bind_null(insert.get(), 9);
        sqlite3_bind_text(insert.get(), 10, sourceKey(version.source), -1, SQLITE_STATIC);
        sqlite3_bind_int64(insert.get(), 11, lastChange + 1);
        if (version.target)
            sqlite3_bind_int64(insert.get(), 12, *version.target);
        else
            sqlite3_bind_null(insert.get(), 12);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            return fail("writing the draw of " + DrawCalendar::drawDateText(version.week));
        sqlite3_reset(insert.get());
    }
    return std::nullopt;
}

} // namespace lotto
