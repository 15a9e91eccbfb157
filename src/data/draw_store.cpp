#include "draw_store.h"

#include "draw_calendar.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace lotto {

namespace {

constexpr const char* createSchema = "CREATE TABLE draws("
                                     "week INTEGER PRIMARY KEY,"
                                     "n1 INTEGER NOT NULL, n2 INTEGER NOT NULL,"
                                     "n3 INTEGER NOT NULL, n4 INTEGER NOT NULL,"
                                     "n5 INTEGER NOT NULL, n6 INTEGER NOT NULL)";

constexpr const char* selectWeeks = "SELECT week, n1, n2, n3, n4, n5, n6 FROM draws ORDER BY week";

constexpr const char* upsertWeek =
    "INSERT INTO draws(week, n1, n2, n3, n4, n5, n6) VALUES(?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT(week) DO UPDATE SET n1 = excluded.n1, n2 = excluded.n2, n3 = excluded.n3, "
    "n4 = excluded.n4, n5 = excluded.n5, n6 = excluded.n6";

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

// The reason a failed call gives, in words a user can act on.
std::string reasonOf(sqlite3* db)
{
    const int code = sqlite3_extended_errcode(db);
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "the file is in use by another program";
    case SQLITE_FULL:
        return "the disk is full";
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
    return db;
}

// Builds an empty store beside `path` and renames it into place, so that the file at `path`
// is never a half-made store.
std::optional<std::string> createStore(const std::string& path)
{
    const std::string building = path + ".new";
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        ::unlink((building + suffix).c_str());

    std::string error;
    sqlite3* db = openConnection(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db)
        return error;
    const std::string setUp =
        std::string("PRAGMA synchronous=FULL; BEGIN; ") + createSchema +
        "; PRAGMA application_id=" + std::to_string(DrawStore::applicationId) +
        "; PRAGMA user_version=" + std::to_string(DrawStore::schemaVersion) +
        "; COMMIT; PRAGMA journal_mode=WAL;";
    const bool built = execute(db, setUp.c_str());
    if (!built)
        error = reasonOf(db);
    if (sqlite3_close(db) != SQLITE_OK && built)
        error = "it could not be closed after it was made";
    if (!error.empty()) {
        ::unlink(building.c_str());
        return error;
    }
    if (::rename(building.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(building.c_str());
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

DrawStore::DrawStore(sqlite3* db, std::string path, bool readOnly)
    : db(db), path_(std::move(path)), readOnly_(readOnly)
{
}

DrawStore::DrawStore(DrawStore&& other) noexcept
    : db(std::exchange(other.db, nullptr)), path_(std::move(other.path_)),
      readOnly_(other.readOnly_)
{
}

DrawStore& DrawStore::operator=(DrawStore&& other) noexcept
{
    if (this != &other) {
        sqlite3_close(db);
        db = std::exchange(other.db, nullptr);
        path_ = std::move(other.path_);
        readOnly_ = other.readOnly_;
    }
    return *this;
}

DrawStore::~DrawStore()
{
    sqlite3_close(db);
}

DrawStore::Opened DrawStore::openForWriting(const std::string& path)
{
    Opened opened;
    if (!fileExists(path)) {
        if (auto problem = createStore(path)) {
            opened.error = "it could not be created: " + *problem;
            return opened;
        }
    }
    sqlite3* db = openConnection(path, SQLITE_OPEN_READWRITE, opened.error);
    if (!db)
        return opened;
    DrawStore store(db, path, false);
    if (auto problem = store.checkSchema()) {
        opened.error = *problem;
        // Closing must not write to a file that is not ours: a foreign WAL database would be
        // checkpointed on close.
        sqlite3_db_config(store.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return opened;
    }
    // Both settings are checked: a store that cannot keep its journal in WAL mode would not
    // give the durability the saves promise.
    const auto mode = [&]() -> std::string {
        Statement pragma(store.db, "PRAGMA journal_mode=WAL");
        if (!pragma.prepared() || sqlite3_step(pragma.get()) != SQLITE_ROW)
            return {};
        return reinterpret_cast<const char*>(sqlite3_column_text(pragma.get(), 0));
    }();
    if (mode != "wal" || !execute(store.db, "PRAGMA synchronous=FULL")) {
        opened.error = mode.empty() ? store.failure("setting up its journal")
                                    : "its journal cannot be kept in WAL mode";
        return opened;
    }
    opened.store = std::move(store);
    return opened;
}

DrawStore::Opened DrawStore::openReadOnly(const std::string& path)
{
    Opened opened;
    if (!fileExists(path)) {
        opened.error = "there is no such file";
        return opened;
    }
    // A reading connection would create the journal's side files when they are missing. They
    // are missing only when no connection has the store open and the last one closed cleanly,
    // which leaves every saved draw in the file itself: then the file is read as it stands.
    sqlite3* db = fileExists(path + "-wal")
                      ? openConnection(path, SQLITE_OPEN_READONLY, opened.error)
                      : openConnection(immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                       opened.error);
    if (!db)
        return opened;
    DrawStore store(db, path, true);
    if (auto problem = store.checkSchema()) {
        opened.error = *problem;
        return opened;
    }
    opened.store = std::move(store);
    return opened;
}

std::string DrawStore::failure(const std::string& doing) const
{
    return reasonOf(db) + " (while " + doing + ")";
}

std::optional<std::string> DrawStore::checkSchema() const
{
    const auto application = queryInteger(db, "PRAGMA application_id");
    if (!application)
        return reasonOf(db);
    const auto version = queryInteger(db, "PRAGMA user_version");
    if (!version)
        return reasonOf(db);
    if (*application != applicationId)
        return std::string("it is not a store of saved draws of this program");
    if (*version > schemaVersion)
        return "it was written by a newer version of the program (schema " +
               std::to_string(*version) + ", this version reads " + std::to_string(schemaVersion) +
               ")";
    if (*version < 1)
        return "its schema version " + std::to_string(*version) + " is unknown";
    return std::nullopt;
}

DrawStore::Read DrawStore::readWeeks() const
{
    Read read;
    const auto fail = [&](std::string error) {
        read.weeks.clear();
        read.error = std::move(error);
        return read;
    };

    {
        Statement check(db, "PRAGMA quick_check");
        if (!check.prepared())
            return fail(reasonOf(db));
        const int step = sqlite3_step(check.get());
        if (step != SQLITE_ROW)
            return fail(reasonOf(db));
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!verdict || std::strcmp(verdict, "ok") != 0)
            return fail("the file is damaged (" + std::string(verdict ? verdict : "no verdict") +
                        ")");
    }

    Statement select(db, selectWeeks);
    if (!select.prepared())
        return fail(isBusy(select.prepareResult()) ? reasonOf(db)
                                                   : "its table of draws is missing or not the "
                                                     "expected shape");
    int step = SQLITE_OK;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        StoredWeek week;
        for (int column = 0; column <= numbersPerDraw; ++column)
            if (sqlite3_column_type(select.get(), column) != SQLITE_INTEGER)
                return fail("a row holds a value that is not a whole number");
        const sqlite3_int64 index = sqlite3_column_int64(select.get(), 0);
        if (auto problem =
                storedWeekProblem(static_cast<int>(std::clamp<sqlite3_int64>(index, -1, 1 << 20))))
            return fail(*problem);
        week.week = static_cast<int>(index);
        std::array<long long, numbersPerDraw> numbers{};
        for (int column = 1; column <= numbersPerDraw; ++column)
            numbers[static_cast<std::size_t>(column - 1)] =
                sqlite3_column_int64(select.get(), column);
        if (auto problem = storedNumbersProblem(numbers))
            return fail("the draw of " + DrawCalendar::drawDateText(week.week) + ": " + *problem);
        std::copy(numbers.begin(), numbers.end(), week.draw.numbers.begin());
        read.weeks.push_back(week);
    }
    if (step != SQLITE_DONE)
        return fail(reasonOf(db));
    return read;
}

std::optional<std::string> DrawStore::saveWeek(const StoredWeek& week)
{
    return saveWeeks(std::span<const StoredWeek>(&week, 1));
}

std::optional<std::string> DrawStore::saveWeeks(std::span<const StoredWeek> weeks)
{
    if (readOnly_)
        return std::string("the store was opened for reading only");
    for (const StoredWeek& week : weeks) {
        if (auto problem = storedWeekProblem(week.week))
            return *problem;
        if (auto problem = storedDrawProblem(week.draw))
            return *problem;
    }
    if (!execute(db, "BEGIN IMMEDIATE"))
        return failure("starting the save");
    const auto rollBack = [&](const std::string& doing) {
        std::string reason = failure(doing);
        if (!sqlite3_get_autocommit(db))
            execute(db, "ROLLBACK");
        return reason;
    };
    {
        Statement insert(db, upsertWeek);
        if (!insert.prepared())
            return rollBack("preparing the save");
        for (const StoredWeek& week : weeks) {
            sqlite3_bind_int(insert.get(), 1, week.week);
            for (int i = 0; i < numbersPerDraw; ++i)
                sqlite3_bind_int(insert.get(), i + 2,
                                 week.draw.numbers[static_cast<std::size_t>(i)]);
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                return rollBack("writing the draw of " + DrawCalendar::drawDateText(week.week));
            sqlite3_reset(insert.get());
        }
    }
    if (!execute(db, "COMMIT"))
        return rollBack("committing the save");
    return std::nullopt;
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
    if (!fileExists(path))
        return saved;
    const auto turnOff = [&](const std::string& reason) {
        saved.problem_ = "The saved draws in " + path + " cannot be used: " + reason + ".";
        return std::move(saved);
    };
    // Checked through a read-only connection first, so that nothing is written to a file that
    // turns out to be untrustworthy (closing a writing connection may checkpoint its journal).
    DrawStore::Opened reading = DrawStore::openReadOnly(path);
    if (!reading.store)
        return turnOff(reading.error);
    const DrawStore::Read read = reading.store->readWeeks();
    if (!read.ok())
        return turnOff(read.error);
    DrawHistory applied = history;
    if (auto problem = applyStoredWeeks(applied, read.weeks))
        return turnOff(*problem);
    history = std::move(applied);
    // The store is opened for writing at the first save, which keeps the start quick and small;
    // a store that cannot be written then says so at that save.
    return saved;
}

std::optional<std::string> SavedDraws::save(DrawHistory& history, int row, const Draw& numbers)
{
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
        if (auto failed = store->saveWeek({week, numbers}))
            return "The draw was not saved in " + path_ + ": " + *failed + ".";
    }
    history = std::move(updated);
    return std::nullopt;
}

} // namespace lotto
