#include "draw_store.h"
#include "store_files.h"
#include "store_sqlite.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// The store's schema: how a new file is made, how a file is recognised as the program's own, and
// how a store of an earlier schema is brought to the latest.
namespace lotto {

namespace {

// The first schema: one row per week. Stores of it are read and migrated, never made.
constexpr const char* schema1Table = "CREATE TABLE draws("
                                     "week INTEGER PRIMARY KEY,"
                                     "n1 INTEGER NOT NULL, n2 INTEGER NOT NULL,"
                                     "n3 INTEGER NOT NULL, n4 INTEGER NOT NULL,"
                                     "n5 INTEGER NOT NULL, n6 INTEGER NOT NULL)";

// The second schema: every version of a week. Six NULL numbers take the week's saved numbers
// back; saved_at is NULL for the versions kept from a store of the first schema. Stores of it
// are read and migrated, never made.
constexpr const char* schema2Table = "CREATE TABLE versions("
                                     "id INTEGER PRIMARY KEY,"
                                     "week INTEGER NOT NULL,"
                                     "n1 INTEGER, n2 INTEGER, n3 INTEGER,"
                                     "n4 INTEGER, n5 INTEGER, n6 INTEGER,"
                                     "saved_at INTEGER,"
                                     "source TEXT NOT NULL)";
// The third schema: the second, with the change each version belongs to, and for the versions
// of an undo or a redo the change it takes back or puts back. The program numbers the versions
// and the changes itself, so that their order is its own.
constexpr const char* versionsTable = "CREATE TABLE versions("
                                      "id INTEGER PRIMARY KEY,"
                                      "week INTEGER NOT NULL,"
                                      "n1 INTEGER, n2 INTEGER, n3 INTEGER,"
                                      "n4 INTEGER, n5 INTEGER, n6 INTEGER,"
                                      "saved_at INTEGER,"
                                      "source TEXT NOT NULL,"
                                      "change_id INTEGER NOT NULL,"
                                      "target INTEGER)";
constexpr const char* versionsIndex = "CREATE INDEX versions_by_week ON versions(week, id)";

// Each week of the first schema becomes a version and a change of its own, in week order.
constexpr const char* migrateFromSchema1 =
    "INSERT INTO versions(week, n1, n2, n3, n4, n5, n6, saved_at, source, change_id) "
    "SELECT week, n1, n2, n3, n4, n5, n6, NULL, 'older', 0 FROM draws ORDER BY week; "
    "UPDATE versions SET change_id = id; "
    "DROP TABLE draws";
// Each version of the second schema becomes a change of its own, its undos among them.
constexpr const char* migrateFromSchema2 =
    "INSERT INTO versions(id, week, n1, n2, n3, n4, n5, n6, saved_at, source, change_id) "
    "SELECT id, week, n1, n2, n3, n4, n5, n6, saved_at, source, id FROM versions_schema2 "
    "ORDER BY id; "
    "DROP TABLE versions_schema2";

// Every object sqlite_schema must hold for a schema, as "type name sql", sorted.
std::vector<std::string> expectedSchema(int version)
{
    if (version == 1)
        return {std::string("table draws ") + schema1Table};
    if (version == 2)
        return {std::string("index versions_by_week ") + versionsIndex,
                std::string("table versions ") + schema2Table};
    return {std::string("index versions_by_week ") + versionsIndex,
            std::string("table versions ") + versionsTable};
}

} // namespace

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

// Keeps a byte copy of `file` at `copy`, which appears whole or not at all; the error number of
// a failure, or 0.
int keepCopy(const std::string& file, const std::string& copy)
{
    const std::string building = copy + ".new";
    const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const int out =
        in < 0 ? -1 : ::open(building.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool copied = in >= 0 && out >= 0;
    char buffer[65536];
    ssize_t got = 0;
    while (copied && (got = ::read(in, buffer, sizeof buffer)) > 0)
        copied = ::write(out, buffer, static_cast<std::size_t>(got)) == got;
    copied = copied && got == 0 && ::fsync(out) == 0;
    int error = errno;
    if (out >= 0)
        copied = ::close(out) == 0 && copied;
    if (in >= 0)
        ::close(in);
    if (copied && ::rename(building.c_str(), copy.c_str()) == 0) {
        syncFolder(folderOf(copy));
        return 0;
    }
    if (copied)
        error = errno;
    ::unlink(building.c_str());
    return error != 0 ? error : EIO;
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

namespace {

// The statements that bring a store of `schema` to the latest one, inside its transaction.
std::string migrationSteps(int schema)
{
    std::string steps;
    if (schema == 2)
        steps = "ALTER TABLE versions RENAME TO versions_schema2; ";
    steps += std::string(versionsTable) + "; " +
             (schema == 1 ? migrateFromSchema1 : migrateFromSchema2) + "; " + versionsIndex +
             "; PRAGMA user_version=" + std::to_string(DrawStore::schemaVersion) + ";";
    return steps;
}

} // namespace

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
    const std::string copy = realPath_ + ".schema" + std::to_string(fileSchema_);
    if (const int error = keepCopy(realPath_, copy)) {
        execute(db, "ROLLBACK");
        lastStatus_ =
            error == ENOSPC || error == EDQUOT ? StoreStatus::diskFull : StoreStatus::failed;
        return "a copy of the old file could not be kept beside it: " +
               std::string(lastStatus_ == StoreStatus::diskFull
                               ? storeStatusText(StoreStatus::diskFull)
                               : std::strerror(error));
    }
    if (!execute(db, migrationSteps(fileSchema_).c_str()))
        return fail("bringing the store to the new schema");
    if (!execute(db, "COMMIT"))
        return fail("committing the store's new schema");
    fileSchema_ = schemaVersion;
    return std::nullopt;
}

} // namespace lotto
