#pragma once

#include "store_versions.h"

#include <cstdint>
#include <optional>
#include <sqlite3.h>
#include <string>

// The SQLite pieces that the store's own files share: a statement that cleans up after itself,
// the words and kinds of SQLite's failures, and how a connection is opened. Only the store
// includes this header.
namespace lotto {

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

bool execute(sqlite3* db, const char* sql);
// Reads a single integer from a pragma or query; nothing when it fails.
std::optional<sqlite3_int64> queryInteger(sqlite3* db, const char* sql);
// True for a result code of a file that another connection holds.
bool isBusy(int code);
StoreStatus statusOf(sqlite3* db);
// The reason a failed call gives, in words a user can act on.
std::string reasonOf(sqlite3* db);

// A connection to `path` with the store's settings: extended result codes, the busy timeout,
// and no say for the file's schema over what runs.
sqlite3* openConnection(const std::string& path, int flags, std::string& error);

// Why the rows of a store cannot be read or trusted, and the kind of that failure.
struct RowsProblem
{
    std::string error;
    StoreStatus status;
};
// Why a statement over the versions could not be prepared: another process holds the file, or
// the table is not the one the program makes.
RowsProblem unpreparedProblem(sqlite3* db, const Statement& statement);
// What SQLite's quick check finds wrong with the file, if anything.
std::optional<RowsProblem> integrityProblem(sqlite3* db);

// The columns of a version row of the latest schema, in the order readVersionRow reads them,
// to be followed by a condition and an order.
inline constexpr const char versionRows[] =
    "SELECT week, n1, n2, n3, n4, n5, n6, id, saved_at, source, change_id, target FROM versions";

// The id and the change of the row read before, for the checks of the next one.
struct RowOrder
{
    std::int64_t previousId = 0;
    std::int64_t previousChange = 0;
};
// One version row (week, six numbers, id, time of saving, source, change, target), checked
// column by column; why it cannot be trusted. The versions of a change follow one another, and
// an undo or a redo names an earlier change. A store of schema 1 has no id, time or source: its
// rows are numbered on from the previous id, each a change of its own, and count as kept from an
// older store.
std::optional<std::string> readVersionRow(sqlite3_stmt* row, int fileSchema, RowOrder& order,
                                          StoredVersion& version);

// The words of a source as the file keeps them, and back.
const char* sourceKey(VersionSource source);
std::optional<VersionSource> sourceOfKey(const char* key);

// Builds an empty store beside `path` and renames it into place, so that the file at `path`
// is never a half-made store.
std::optional<std::string> createStore(const std::string& path, StoreStatus& status);

} // namespace lotto
