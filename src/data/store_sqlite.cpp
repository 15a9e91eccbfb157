/*
 * Turns SQLite's result codes into what the store needs: a yes or no, an optional value, a status
 * or a sentence for the user. The status and the sentence both come from the connection's latest
 * error, so they must be asked for before another call on that connection replaces it. Both look
 * for a full disk first, because it can hide behind a general I/O error.
 */
#include "store_sqlite.h"

#include "draw_store.h"

#include <cerrno>

namespace lotto {

namespace {

bool isDiskFull(sqlite3* db)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR.
    const int code = sqlite3_extended_errcode(db) & 0xff;
    const int error = sqlite3_system_errno(db);
    return code == SQLITE_FULL || (code == SQLITE_IOERR && (error == ENOSPC || error == EDQUOT));
}

} // namespace

bool execute(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<sqlite3_int64> queryInteger(sqlite3* db, const char* sql)
{
    Statement query(db, sql);
    // A query without a row counts as a failure; a NULL in the first column reads as 0.
    if (!query.prepared() || sqlite3_step(query.get()) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(query.get(), 0);
}

bool isBusy(int code)
{
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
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

sqlite3* openConnection(const std::string& path, int flags, std::string& error)
{
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the reason and must be closed;
        // so the text is taken before the close. The handle is null only when there was no memory
        // for it.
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

} // namespace lotto
