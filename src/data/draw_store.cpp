#include "draw_store.h"

#include "draw_calendar.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace lotto {

namespace {

// The first schema: one row per week. Stores of it are read and migrated, never made.
constexpr const char* schema1Table = "CREATE TABLE draws("
                                     "week INTEGER PRIMARY KEY,"
                                     "n1 INTEGER NOT NULL, n2 INTEGER NOT NULL,"
                                     "n3 INTEGER NOT NULL, n4 INTEGER NOT NULL,"
                                     "n5 INTEGER NOT NULL, n6 INTEGER NOT NULL)";

// The second schema: every version of a week. Six NULL numbers take the week's saved numbers
// back; saved_at is NULL for the versions kept from a store of the first schema.
constexpr const char* versionsTable = "CREATE TABLE versions("
                                      "id INTEGER PRIMARY KEY,"
                                      "week INTEGER NOT NULL,"
                                      "n1 INTEGER, n2 INTEGER, n3 INTEGER,"
                                      "n4 INTEGER, n5 INTEGER, n6 INTEGER,"
                                      "saved_at INTEGER,"
                                      "source TEXT NOT NULL)";
constexpr const char* versionsIndex = "CREATE INDEX versions_by_week ON versions(week, id)";

constexpr const char* selectSchema1 =
    "SELECT week, n1, n2, n3, n4, n5, n6, NULL, NULL, NULL FROM draws ORDER BY week";
constexpr const char* selectVersions =
    "SELECT week, n1, n2, n3, n4, n5, n6, id, saved_at, source FROM versions ORDER BY id";

constexpr const char* insertVersion =
    "INSERT INTO versions(week, n1, n2, n3, n4, n5, n6, saved_at, source) "
    "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)";

constexpr const char* migrateToVersions =
    "INSERT INTO versions(week, n1, n2, n3, n4, n5, n6, saved_at, source) "
    "SELECT week, n1, n2, n3, n4, n5, n6, NULL, 'older' FROM draws ORDER BY week; "
    "DROP TABLE draws";

// Every object sqlite_schema must hold for a schema, as "type name sql", sorted.
std::vector<std::string> expectedSchema(int version)
{
    if (version == 1)
        return {std::string("table draws ") + schema1Table};
    return {std::string("index versions_by_week ") + versionsIndex,
            std::string("table versions ") + versionsTable};
}

// A prepared statement that finalizes itself.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql)
    {
        result = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return result == SQLITE_OK && stmt; }
    sqlite3_stmt* get() const { return stmt; }
    int prepareResult() const { return result; }

private:
    sqlite3_stmt* stmt = nullptr;
    int result = SQLITE_OK;
};

bool execute(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Reads a single integer from a pragma or query; nothing when it fails.
std::optional<sqlite3_int64> queryInteger(sqlite3* db, const char* sql)
{
    Statement query(db, sql);
    if (!query.prepared() || sqlite3_step(query.get()) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(query.get(), 0);
}

bool isBusy(int code)
{
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

bool isDiskFull(sqlite3* db)
{
    const int code = sqlite3_extended_errcode(db) & 0xff;
    const int error = sqlite3_system_errno(db);
    return code == SQLITE_FULL || (code == SQLITE_IOERR && (error == ENOSPC || error == EDQUOT));
}

StoreStatus statusOf(sqlite3* db)
{
    if (isDiskFull(db))
        return StoreStatus::diskFull;
    switch (sqlite3_extended_errcode(db) & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StoreStatus::busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return StoreStatus::untrusted;
    default:
        return StoreStatus::failed;
    }
}

// The reason a failed call gives, in words a user can act on.
std::string reasonOf(sqlite3* db)
{
    if (isDiskFull(db))
        return storeStatusText(StoreStatus::diskFull);
    const int code = sqlite3_extended_errcode(db);
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return storeStatusText(StoreStatus::busy);
    case SQLITE_READONLY:
        return "the file or its folder cannot be written";
    case SQLITE_CANTOPEN:
        return "the file cannot be opened";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "access to the file is not permitted";
    case SQLITE_NOTADB:
        return "it is not a store of saved draws (not an SQLite file)";
    case SQLITE_CORRUPT:
        return "the file is damaged or truncated";
    default:
        return sqlite3_errmsg(db);
    }
}

bool fileExists(const std::string& path)
{
    struct stat info
    {
    };
    return ::stat(path.c_str(), &info) == 0;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a rename in `folder` durable.
void syncFolder(const std::string& folder)
{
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
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

// True when the journal holds nothing and no other process has the store open: then the file
// itself holds every saved draw. A journal that is missing counts as empty.
bool journalIdle(const std::string& realPath)
{
    const off_t wal = sizeOf(realPath + "-wal");
    return wal <= 0 && !lockedByAnotherProcess(realPath + "-shm");
}

// Which side files exist now, to remove afterwards the empty ones an attempt made itself.
struct SideFiles
{
    explicit SideFiles(std::string realPath) : path(std::move(realPath))
    {
        walExisted = fileExists(path + "-wal");
        shmExisted = fileExists(path + "-shm");
    }
    // After a failed attempt, whose connection is closed: the journal files it made are removed
    // when they hold nothing and nobody else uses them, so the folder is as it was.
    void removeMadeEmpty() const
    {
        if (walExisted || shmExisted || !journalIdle(path))
            return;
        ::unlink((path + "-wal").c_str());
        ::unlink((path + "-shm").c_str());
    }

    std::string path;
    bool walExisted = false;
    bool shmExisted = false;
};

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

sqlite3* openConnection(const std::string& path, int flags, std::string& error)
{
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        error = db ? reasonOf(db) : "there is not enough memory to open it";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, DrawStore::busyTimeoutMs);
    // A crafted file gets no say: no functions from its schema, no writing of the schema itself.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    return db;
}

// Builds an empty store beside `path` and renames it into place, so that the file at `path`
// is never a half-made store.
std::optional<std::string> createStore(const std::string& path, StoreStatus& status)
{
    const std::string building = path + ".new";
    const auto removeBuilding = [&] {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            ::unlink((building + suffix).c_str());
    };
    removeBuilding();

    std::string error;
    sqlite3* db = openConnection(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) {
        status = errno == ENOSPC || errno == EDQUOT ? StoreStatus::diskFull : StoreStatus::failed;
        removeBuilding();
        return error;
    }
    const std::string setUp =
        std::string("PRAGMA synchronous=FULL; BEGIN; ") + versionsTable + "; " + versionsIndex +
        "; PRAGMA application_id=" + std::to_string(DrawStore::applicationId) +
        "; PRAGMA user_version=" + std::to_string(DrawStore::schemaVersion) +
        "; COMMIT; PRAGMA journal_mode=WAL;";
    const bool built = execute(db, setUp.c_str());
    if (!built) {
        error = reasonOf(db);
        status = statusOf(db);
    }
    if (sqlite3_close(db) != SQLITE_OK && built)
        error = "it could not be closed after it was made";
    if (!error.empty()) {
        removeBuilding();
        return error;
    }
    if (::rename(building.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        removeBuilding();
        return error;
    }
    syncFolder(folderOf(path));
    return std::nullopt;
}

} // namespace

std::optional<std::string>
storedNumbersProblem(const std::array<long long, numbersPerDraw>& numbers)
{
    const auto text = [&] {
        std::string joined;
        for (long long n : numbers)
            joined += (joined.empty() ? "" : " ") + std::to_string(n);
        return joined;
    };
    // Six zeros keep a week without a draw, as the history holds such weeks.
    if (std::all_of(numbers.begin(), numbers.end(), [](long long n) { return n == 0; }))
        return std::nullopt;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const long long n = numbers[i];
        if (n < lowestNumber || n > highestNumber)
            return "the numbers " + text() + " are not all from 1 to 48";
        for (std::size_t j = 0; j < i; ++j)
            if (numbers[j] == n)
                return "the numbers " + text() + " repeat " + std::to_string(n);
    }
    return std::nullopt;
}

std::optional<std::string> storedDrawProblem(const Draw& draw)
{
    std::array<long long, numbersPerDraw> numbers{};
    std::copy(draw.numbers.begin(), draw.numbers.end(), numbers.begin());
    return storedNumbersProblem(numbers);
}

std::optional<std::string> storedWeekProblem(int week)
{
    if (week < 0)
        return "week " + std::to_string(week) + " lies before May 5, 1990";
    if (week > DrawCalendar::lastCalendarIndex())
        return "week " + std::to_string(week) + " lies after " +
               DrawCalendar::drawDateText(DrawCalendar::lastCalendarIndex()) +
               ", the last date the calendar can show";
    return std::nullopt;
}

const char* storeStatusText(StoreStatus status)
{
    switch (status) {
    case StoreStatus::busy:
        return "the file is in use by another program";
    case StoreStatus::diskFull:
        return "the disk is full";
    default:
        return "";
    }
}

const char* versionSourceText(VersionSource source)
{
    switch (source) {
    case VersionSource::entry:
        return "entry window";
    case VersionSource::import:
        return "import";
    case VersionSource::undo:
        return "undo";
    case VersionSource::add:
        return "add command";
    case VersionSource::older:
        return "older store";
    }
    return "";
}

namespace {

// The words of a source as the file keeps them.
const char* sourceKey(VersionSource source)
{
    switch (source) {
    case VersionSource::entry:
        return "entry";
    case VersionSource::import:
        return "import";
    case VersionSource::undo:
        return "undo";
    case VersionSource::add:
        return "add";
    case VersionSource::older:
        return "older";
    }
    return "";
}

std::optional<VersionSource> sourceOfKey(const char* key)
{
    for (VersionSource source : {VersionSource::entry, VersionSource::import, VersionSource::undo,
                                 VersionSource::add, VersionSource::older})
        if (key && std::strcmp(key, sourceKey(source)) == 0)
            return source;
    return std::nullopt;
}

std::string numbersText(const Draw& draw)
{
    std::string text;
    for (int n : draw.numbers)
        text += (text.empty() ? "" : " ") + std::to_string(n);
    return text;
}

// The weeks a list of versions (oldest first) leaves: the latest version of each week that
// holds numbers, in week order.
std::vector<StoredWeek> latestWeeks(std::span<const StoredVersion> versions)
{
    std::vector<const StoredVersion*> latest;
    for (const StoredVersion& version : versions) {
        if (latest.size() <= static_cast<std::size_t>(version.week))
            latest.resize(static_cast<std::size_t>(version.week) + 1, nullptr);
        latest[static_cast<std::size_t>(version.week)] = &version;
    }
    std::vector<StoredWeek> weeks;
    for (const StoredVersion* version : latest)
        if (version && version->draw)
            weeks.push_back({version->week, *version->draw});
    return weeks;
}

// What `versions` (oldest first, ending with the one to take back) make of an undo over `base`.
UndoPlan planUndoOf(std::span<const StoredVersion> versions, const DrawHistory& base)
{
    UndoPlan plan;
    if (versions.empty()) {
        plan.refusal = "nothing has been saved, so there is nothing to undo";
        return plan;
    }
    const StoredVersion& latest = versions.back();
    const StoredVersion* earlier = nullptr;
    for (std::size_t i = versions.size() - 1; i-- > 0;)
        if (versions[i].week == latest.week) {
            earlier = &versions[i];
            break;
        }
    plan.week = latest.week;
    plan.undoneVersion = latest.id;
    const bool builtInWeek = latest.week < base.drawCount();
    plan.before = latest.draw ? *latest.draw : builtInWeek ? base.drawAt(latest.week) : Draw{};
    plan.weekComesBack = !latest.draw && !builtInWeek;
    if (earlier && earlier->draw) {
        plan.kind = UndoPlan::Kind::restore;
        plan.after = *earlier->draw;
    } else if (builtInWeek) {
        plan.kind = UndoPlan::Kind::toBuiltIn;
        plan.after = base.drawAt(latest.week);
    } else {
        plan.kind = UndoPlan::Kind::removeWeek;
        plan.after = Draw{};
    }
    // The history after the undo must still be whole: a week can only go when it is the last.
    std::vector<StoredVersion> undone(versions.begin(), versions.end());
    StoredVersion taken;
    taken.week = latest.week;
    if (plan.kind == UndoPlan::Kind::restore)
        taken.draw = plan.after;
    undone.push_back(taken);
    DrawHistory check = base;
    if (applyStoredWeeks(check, latestWeeks(undone))) {
        plan.refusal = "the week of " + DrawCalendar::drawDateText(latest.week) +
                       " cannot be removed while later weeks follow it";
        return plan;
    }
    return plan;
}

} // namespace

std::string undoText(const UndoPlan& plan, bool done)
{
    const std::string date = DrawCalendar::drawDateText(plan.week);
    switch (plan.kind) {
    case UndoPlan::Kind::restore:
        if (plan.weekComesBack)
            return std::string(done ? "brought back" : "would bring back") + " the week of " +
                   date + " (" + numbersText(plan.after) + ")";
        return std::string(done ? "restored" : "would restore") + " the draw of " + date + " to " +
               numbersText(plan.after) + " (it was " + numbersText(plan.before) + ")";
    case UndoPlan::Kind::toBuiltIn:
        return std::string(done ? "restored" : "would restore") + " the built-in draw of " + date +
               ", " + numbersText(plan.after) + " (it was " + numbersText(plan.before) + ")";
    case UndoPlan::Kind::removeWeek:
        return std::string(done ? "removed" : "would remove") + " the week of " + date + " (" +
               numbersText(plan.before) + ")";
    }
    return {};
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
    // Both settings are checked: a store that cannot keep its journal in WAL mode would not
    // give the durability the saves promise.
    const std::string mode = walJournalMode(store.db);
    if (mode != "wal" || !execute(store.db, "PRAGMA synchronous=FULL")) {
        if (mode.empty() || mode == "wal")
            return closeAndFail(statusOf(store.db), store.failure("setting up its journal"));
        return closeAndFail(StoreStatus::failed, "its journal cannot be kept in WAL mode");
    }
    // A journal an earlier run left behind is folded in now that the file is known to be ours,
    // without waiting for a process that holds the store (closing folds it whole).
    if (!execute(store.db, "PRAGMA wal_checkpoint(PASSIVE)"))
        return closeAndFail(statusOf(store.db), store.failure("folding the journal into the file"));
    if (store.fileSchema_ == 1) {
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

namespace {

// Why a file with this application id and schema version is not a store this program can
// read; nothing when it is.
std::optional<std::string> identityProblem(sqlite3_int64 application, sqlite3_int64 version)
{
    if (application != DrawStore::applicationId)
        return "it is not a store of saved draws of this program";
    if (version > DrawStore::schemaVersion)
        return "it was written by a newer version of the program (schema " +
               std::to_string(version) + ", this version reads " +
               std::to_string(DrawStore::schemaVersion) + ")";
    if (version < 1)
        return "its schema version " + std::to_string(version) + " is unknown";
    return std::nullopt;
}

// Every object sqlite_schema holds, as "type name sql", sorted. When they cannot be read, says
// so with the reason in `error` and its kind in `status`.
bool readSchemaObjects(sqlite3* db, std::vector<std::string>& found, std::string& error,
                       StoreStatus& status)
{
    Statement objects(db, "SELECT type, name, sql FROM sqlite_schema ORDER BY type, name");
    int step = objects.prepared() ? SQLITE_OK : SQLITE_ERROR;
    while (objects.prepared() && (step = sqlite3_step(objects.get())) == SQLITE_ROW) {
        std::string object;
        for (int column = 0; column < 3; ++column) {
            const unsigned char* text = sqlite3_column_text(objects.get(), column);
            object +=
                (column ? " " : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
        }
        found.push_back(object);
    }
    if (step == SQLITE_DONE)
        return true;
    error = reasonOf(db);
    status = statusOf(db);
    return false;
}

// Why the objects `found` are not the `expected` ones: the first one the program never makes,
// or else that its own are not as it writes them.
std::string schemaMismatch(const std::vector<std::string>& found,
                           const std::vector<std::string>& expected)
{
    const auto typeAndName = [](const std::string& object) {
        return object.substr(0, object.find(' ', object.find(' ') + 1));
    };
    for (const std::string& object : found) {
        const bool own =
            std::any_of(expected.begin(), expected.end(), [&](const std::string& mine) {
                return typeAndName(mine) == typeAndName(object);
            });
        if (!own) {
            const std::string what = typeAndName(object);
            const auto space = what.find(' ');
            const std::string type = what.substr(0, space);
            return std::string(type == "index" ? "it holds an " : "it holds a ") + type + " \"" +
                   what.substr(space + 1) + "\" that the program never makes, so it is not trusted";
        }
    }
    return "its table of draws is missing or not the shape the program writes";
}

} // namespace

std::optional<std::string> DrawStore::checkSchema()
{
    const auto failed = [&](std::string reason, StoreStatus status) {
        lastStatus_ = status;
        return std::optional<std::string>(std::move(reason));
    };
    const auto application = queryInteger(db, "PRAGMA application_id");
    if (!application)
        return failed(reasonOf(db), statusOf(db));
    const auto version = queryInteger(db, "PRAGMA user_version");
    if (!version)
        return failed(reasonOf(db), statusOf(db));
    if (auto problem = identityProblem(*application, *version))
        return failed(*problem, StoreStatus::untrusted);
    // Only what the program itself writes is trusted: anything more (a trigger, a view, an
    // index or a column of someone else's) could change what a save does.
    std::vector<std::string> found;
    std::string error;
    StoreStatus status = StoreStatus::ok;
    if (!readSchemaObjects(db, found, error, status))
        return failed(error, status);
    const std::vector<std::string> expected = expectedSchema(static_cast<int>(*version));
    if (found != expected)
        return failed(schemaMismatch(found, expected), StoreStatus::untrusted);
    fileSchema_ = static_cast<int>(*version);
    return std::nullopt;
}

std::optional<std::string> DrawStore::migrate()
{
    // The copy is taken while the write lock is held and the journal is empty, so the file's
    // bytes are the whole store as it is migrated.
    if (!execute(db, "PRAGMA wal_checkpoint(TRUNCATE)"))
        return fail("folding the journal in before bringing the store to the new schema");
    if (!execute(db, "BEGIN IMMEDIATE"))
        return fail("starting to bring the store to the new schema");
    if (sizeOf(realPath_ + "-wal") > 0) {
        execute(db, "ROLLBACK");
        lastStatus_ = StoreStatus::busy;
        return std::string(storeStatusText(StoreStatus::busy));
    }
    const std::string copy = realPath_ + ".schema1";
    const std::string building = copy + ".new";
    {
        const int in = ::open(realPath_.c_str(), O_RDONLY | O_CLOEXEC);
        const int out =
            in < 0 ? -1 : ::open(building.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        bool copied = in >= 0 && out >= 0;
        char buffer[65536];
        ssize_t got = 0;
        while (copied && (got = ::read(in, buffer, sizeof buffer)) > 0)
            copied = ::write(out, buffer, static_cast<std::size_t>(got)) == got;
        copied = copied && got == 0 && ::fsync(out) == 0;
        const int error = errno;
        if (out >= 0)
            copied = ::close(out) == 0 && copied;
        if (in >= 0)
            ::close(in);
        if (!copied || ::rename(building.c_str(), copy.c_str()) != 0) {
            ::unlink(building.c_str());
            execute(db, "ROLLBACK");
            lastStatus_ =
                error == ENOSPC || error == EDQUOT ? StoreStatus::diskFull : StoreStatus::failed;
            return "a copy of the old file could not be kept beside it: " +
                   std::string(lastStatus_ == StoreStatus::diskFull
                                   ? storeStatusText(StoreStatus::diskFull)
                                   : std::strerror(error));
        }
        syncFolder(folderOf(copy));
    }
    const std::string steps = std::string(versionsTable) + "; " + versionsIndex + "; " +
                              migrateToVersions +
                              "; PRAGMA user_version=" + std::to_string(schemaVersion) + ";";
    if (!execute(db, steps.c_str()))
        return fail("bringing the store to the new schema");
    if (!execute(db, "COMMIT"))
        return fail("committing the store's new schema");
    fileSchema_ = schemaVersion;
    return std::nullopt;
}

DrawStore::Versions DrawStore::readVersions() const
{
    Versions read;
    if (auto failure = scanVersions(
            true, [&read](const StoredVersion& version) { read.versions.push_back(version); }))
        return {{}, failure->error, failure->status};
    return read;
}

namespace {

// Why the rows of a store cannot be read or trusted, and the kind of that failure.
struct RowsProblem
{
    std::string error;
    StoreStatus status;
};

std::optional<RowsProblem> integrityProblem(sqlite3* db)
{
    Statement check(db, "PRAGMA quick_check");
    if (!check.prepared())
        return RowsProblem{reasonOf(db), statusOf(db)};
    const int step = sqlite3_step(check.get());
    if (step != SQLITE_ROW)
        return RowsProblem{reasonOf(db), statusOf(db)};
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0)
        return RowsProblem{"the file is damaged (" + std::string(verdict ? verdict : "no verdict") +
                               ")",
                           StoreStatus::untrusted};
    return std::nullopt;
}

// The week of a version row (column 0); why it is not one the store may hold.
std::optional<std::string> readWeekColumn(sqlite3_stmt* row, StoredVersion& version)
{
    if (sqlite3_column_type(row, 0) != SQLITE_INTEGER)
        return "a row holds a value that is not a whole number";
    const sqlite3_int64 index = sqlite3_column_int64(row, 0);
    if (auto problem =
            storedWeekProblem(static_cast<int>(std::clamp<sqlite3_int64>(index, -1, 1 << 20))))
        return problem;
    version.week = static_cast<int>(index);
    return std::nullopt;
}

// The six numbers of a version row (columns 1..6): all of them, or in schema 2 none at all,
// which takes the week's saved numbers back.
std::optional<std::string> readNumberColumns(sqlite3_stmt* row, int fileSchema,
                                             StoredVersion& version)
{
    int nulls = 0;
    for (int column = 1; column <= numbersPerDraw; ++column) {
        const int type = sqlite3_column_type(row, column);
        nulls += type == SQLITE_NULL;
        if (type != SQLITE_INTEGER && type != SQLITE_NULL)
            return "a row holds a value that is not a whole number";
    }
    if (nulls != 0 && (nulls != numbersPerDraw || fileSchema == 1))
        return "the draw of " + DrawCalendar::drawDateText(version.week) +
               " lacks some of its numbers";
    if (nulls != 0)
        return std::nullopt;
    std::array<long long, numbersPerDraw> numbers{};
    for (int column = 1; column <= numbersPerDraw; ++column)
        numbers[static_cast<std::size_t>(column - 1)] = sqlite3_column_int64(row, column);
    if (auto problem = storedNumbersProblem(numbers))
        return "the draw of " + DrawCalendar::drawDateText(version.week) + ": " + *problem;
    Draw draw;
    std::copy(numbers.begin(), numbers.end(), draw.numbers.begin());
    version.draw = draw;
    return std::nullopt;
}

// The id, time of saving and source of a version row (columns 7..9). A store of schema 1 has
// none of them: its rows are numbered in order and count as kept from an older store.
std::optional<std::string> readOriginColumns(sqlite3_stmt* row, int fileSchema,
                                             std::int64_t& previousId, StoredVersion& version)
{
    if (fileSchema == 1) {
        version.id = ++previousId;
        version.source = VersionSource::older;
        return std::nullopt;
    }
    version.id = sqlite3_column_int64(row, 7);
    if (sqlite3_column_type(row, 8) == SQLITE_INTEGER)
        version.savedAt = sqlite3_column_int64(row, 8);
    else if (sqlite3_column_type(row, 8) != SQLITE_NULL)
        return "a version's time of saving is not a whole number";
    const auto source = sourceOfKey(reinterpret_cast<const char*>(sqlite3_column_text(row, 9)));
    if (!source)
        return "a version of the draw of " + DrawCalendar::drawDateText(version.week) +
               " came in from an unknown source";
    version.source = *source;
    return std::nullopt;
}

// One version row, checked column by column; why it cannot be trusted.
std::optional<std::string> readVersionRow(sqlite3_stmt* row, int fileSchema,
                                          std::int64_t& previousId, StoredVersion& version)
{
    if (auto problem = readWeekColumn(row, version))
        return problem;
    if (auto problem = readNumberColumns(row, fileSchema, version))
        return problem;
    return readOriginColumns(row, fileSchema, previousId, version);
}

} // namespace

std::optional<DrawStore::ScanFailure>
DrawStore::scanVersions(bool checkIntegrity,
                        const std::function<void(const StoredVersion&)>& take) const
{
    if (checkIntegrity) {
        if (auto problem = integrityProblem(db))
            return ScanFailure{problem->error, problem->status};
    }

    Statement select(db, fileSchema_ == 1 ? selectSchema1 : selectVersions);
    if (!select.prepared())
        return ScanFailure{isBusy(select.prepareResult())
                               ? reasonOf(db)
                               : "its table of draws is missing or not the expected shape",
                           isBusy(select.prepareResult()) ? StoreStatus::busy
                                                          : StoreStatus::untrusted};
    int step = SQLITE_OK;
    std::int64_t previousId = 0;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        StoredVersion version;
        if (auto problem = readVersionRow(select.get(), fileSchema_, previousId, version))
            return ScanFailure{*problem, StoreStatus::untrusted};
        take(version);
    }
    if (step != SQLITE_DONE)
        return ScanFailure{reasonOf(db), statusOf(db)};
    return std::nullopt;
}

DrawStore::Read DrawStore::readWeeks() const
{
    const Versions versions = readVersions();
    if (!versions.ok())
        return {{}, versions.error, versions.status};
    return {latestWeeks(versions.versions), {}, StoreStatus::ok};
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
    const auto takeVersion = [&](const StoredVersion& version) {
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
        return {{}, failure->error, failure->status};
    std::reverse(listed.changes.begin(), listed.changes.end());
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
        versions.push_back({0, week.week, week.draw, savedAt, source});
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
    Statement insert(db, insertVersion);
    if (!insert.prepared())
        return fail("preparing the save");
    for (const StoredVersion& version : versions) {
        sqlite3_bind_int(insert.get(), 1, version.week);
        for (int i = 0; i < numbersPerDraw; ++i) {
            if (version.draw)
                sqlite3_bind_int(insert.get(), i + 2,
                                 version.draw->numbers[static_cast<std::size_t>(i)]);
            else
                sqlite3_bind_null(insert.get(), i + 2);
        }
        if (version.savedAt)
            sqlite3_bind_int64(insert.get(), 8, *version.savedAt);
        else
            sqlite3_bind_null(insert.get(), 8);
        sqlite3_bind_text(insert.get(), 9, sourceKey(version.source), -1, SQLITE_STATIC);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            return fail("writing the draw of " + DrawCalendar::drawDateText(version.week));
        sqlite3_reset(insert.get());
    }
    return std::nullopt;
}

UndoPlan DrawStore::planUndo(const DrawHistory& base) const
{
    const Versions read = readVersions();
    if (!read.ok()) {
        UndoPlan plan;
        plan.refusal = read.error;
        plan.status = read.status;
        return plan;
    }
    return planUndoOf(read.versions, base);
}

UndoPlan DrawStore::undo(const DrawHistory& base, std::int64_t savedAt)
{
    UndoPlan plan;
    const auto refuse = [&](const std::optional<std::string>& reason) {
        plan.refusal = reason.value_or("");
        plan.status = lastStatus_;
        return plan;
    };
    lastStatus_ = StoreStatus::ok;
    if (readOnly_) {
        lastStatus_ = StoreStatus::failed;
        return refuse("the store was opened for reading only");
    }
    // Planned inside the transaction, so that the version taken back is the latest one.
    if (!execute(db, "BEGIN IMMEDIATE"))
        return refuse(fail("starting the undo"));
    const Versions read = readVersions();
    if (!read.ok()) {
        execute(db, "ROLLBACK");
        lastStatus_ = read.status;
        return refuse(read.error);
    }
    plan = planUndoOf(read.versions, base);
    if (!plan.ok()) {
        execute(db, "ROLLBACK");
        return plan;
    }
    StoredVersion version{0, plan.week, std::nullopt, savedAt, VersionSource::undo};
    if (plan.kind == UndoPlan::Kind::restore)
        version.draw = plan.after;
    if (auto failed = writeVersions(std::span<const StoredVersion>(&version, 1)))
        return refuse(failed);
    if (!execute(db, "COMMIT"))
        return refuse(fail("committing the undo"));
    return plan;
}

std::optional<std::string> applyStoredWeeks(DrawHistory& history, std::span<const StoredWeek> weeks)
{
    std::vector<Draw> archive;
    archive.reserve(static_cast<std::size_t>(history.drawCount()) + weeks.size());
    for (int i = 0; i < history.drawCount(); ++i)
        archive.push_back(history.drawAt(i));
    int previous = -1;
    for (const StoredWeek& week : weeks) {
        if (auto problem = storedWeekProblem(week.week))
            return *problem;
        if (auto problem = storedDrawProblem(week.draw))
            return "the draw of " + DrawCalendar::drawDateText(week.week) + ": " + *problem;
        if (week.week <= previous)
            return "the weeks are not in order at " + DrawCalendar::drawDateText(week.week);
        previous = week.week;
        const int count = static_cast<int>(archive.size());
        if (week.week < count) {
            archive[static_cast<std::size_t>(week.week)] = week.draw;
        } else if (week.week == count) {
            archive.push_back(week.draw);
        } else {
            if (week.week == count + 1)
                return "the week of " + DrawCalendar::drawDateText(count) + " is missing";
            return "the weeks from " + DrawCalendar::drawDateText(count) + " to " +
                   DrawCalendar::drawDateText(week.week - 1) + " are missing";
        }
    }
    history = DrawHistory(std::move(archive));
    history.rebuildRecentTable();
    return std::nullopt;
}

SavedDraws SavedDraws::load(const std::string& path, DrawHistory& history)
{
    SavedDraws saved;
    saved.path_ = path;
    saved.read(history);
    return saved;
}

SavedDraws SavedDraws::open(const std::string& path, DrawHistory& history)
{
    SavedDraws saved;
    saved.path_ = path;
    saved.writer = true;
    saved.read(history);
    return saved;
}

SavedDraws::~SavedDraws()
{
    close();
}

std::optional<std::string> SavedDraws::close()
{
    if (!store)
        return std::nullopt;
    std::optional<std::string> problem = store->close();
    store.reset();
    return problem;
}

void SavedDraws::read(DrawHistory& history)
{
    problem_.clear();
    status_ = StoreStatus::ok;
    if (!fileExists(resolveStorePath(path_)))
        return;
    const auto turnOff = [&](const std::string& reason, StoreStatus status) {
        status_ = status;
        if (retrying())
            problem_ = "The saved draws in " + path_ + " cannot be read now: " + reason +
                       ". The program reads them again at the next save.";
        else
            problem_ = "The saved draws in " + path_ + " cannot be used: " + reason + ".";
    };
    // Checked through a read-only connection first, so that nothing is written to a file that
    // turns out to be untrustworthy (closing a writing connection may checkpoint its journal).
    {
        DrawStore::Opened reading = DrawStore::openReadOnly(path_);
        if (!reading.store)
            return turnOff(reading.error, reading.status);
        const DrawStore::Read read = reading.store->readWeeks();
        if (!read.ok())
            return turnOff(read.error, read.status);
        DrawHistory applied = history;
        if (auto problem = applyStoredWeeks(applied, read.weeks))
            return turnOff(*problem, StoreStatus::untrusted);
        history = std::move(applied);
    }
    if (!writer)
        return;
    // Trusted: opened for writing now, which folds a journal left behind and migrates an older
    // schema. A store that cannot be written then says why at the first save.
    DrawStore::Opened writing = DrawStore::openForWriting(path_);
    if (writing.store)
        store = std::move(writing.store);
}

std::optional<std::string> SavedDraws::save(DrawHistory& history, int row, const Draw& numbers)
{
    if (retrying()) {
        // The file could not be read at start: read now, and save only over what it holds.
        DrawHistory current = history;
        read(current);
        if (!problem_.empty())
            return "The draw was not saved. " + problem_;
        bool same = current.drawCount() == history.drawCount();
        for (int i = 0; same && i < current.drawCount(); ++i)
            same = current.drawAt(i) == history.drawAt(i);
        if (!same) {
            history = std::move(current);
            return "The draw was not saved: the saved draws in " + path_ +
                   " could be read only now, and they change the history shown. Look at the "
                   "draw again and save it once more.";
        }
    }
    if (!problem_.empty())
        return "Saving is off. " + problem_;
    DrawHistory updated = history;
    if (auto refused = updated.saveDraw(row, numbers))
        return "The draw was not saved: " + *refused + ".";
    if (!path_.empty()) {
        if (!store) {
            DrawStore::Opened opened = DrawStore::openForWriting(path_);
            if (!opened.store)
                return "The draw was not saved in " + path_ + ": " + opened.error + ".";
            store = std::move(opened.store);
        }
        const int week = history.weekOfRow(row);
        if (auto failed = store->saveWeek({week, numbers}, VersionSource::entry))
            return "The draw was not saved in " + path_ + ": " + *failed + ".";
    }
    history = std::move(updated);
    return std::nullopt;
}

} // namespace lotto
