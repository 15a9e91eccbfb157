// SQLite is loaded when the store of saved draws is first opened, not with the program: a start
// without a store never needs it, and loading it (its relocations, symbols and their lookups)
// costs the start some 250 KiB of resident memory. The program defines the SQLite functions the
// store calls; each finds its namesake in the library on its first call. The program is linked
// with --as-needed, so that these definitions leave the library out of its needed list.

#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <sqlite3.h>

namespace {

// The library binds its symbols to its own definitions first. Without that, each of its some
// 1 600 symbol references is looked up in the program and every library Qt brings before it is
// found in SQLite itself: about 4 million instructions, a millisecond of every start that opens
// the store. The address sanitizer refuses libraries loaded so, and takes the usual order.
#if defined(__SANITIZE_ADDRESS__)
constexpr int ownSymbolsFirst = 0;
#else
constexpr int ownSymbolsFirst = RTLD_DEEPBIND;
#endif

void* library()
{
    static void* const handle = [] {
        void* loaded = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL | ownSymbolsFirst);
        if (!loaded)
            std::fprintf(stderr, "lotto648: SQLite cannot be loaded: %s\n", dlerror());
        return loaded;
    }();
    return handle;
}

// The library's function of the same name and type, or null when the library cannot be loaded.
template <typename Function> Function* real(const char* name)
{
    void* const handle = library();
    return handle ? reinterpret_cast<Function*>(dlsym(handle, name)) : nullptr;
}

} // namespace

// Every connection starts at sqlite3_open_v2: without the library none is made, and the other
// functions are only ever called on a connection or a statement.
#define LOTTO_FORWARD(result, name, parameters, arguments)                                         \
    extern "C" result name parameters                                                              \
    {                                                                                              \
        static auto* const function = real<decltype(::name)>(#name);                               \
        return function arguments;                                                                 \
    }

extern "C" int sqlite3_open_v2(const char* filename, sqlite3** db, int flags, const char* vfs)
{
    static auto* const function = real<decltype(::sqlite3_open_v2)>("sqlite3_open_v2");
    if (!function) {
        *db = nullptr;
        return SQLITE_CANTOPEN;
    }
    return function(filename, db, flags, vfs);
}

extern "C" int sqlite3_close(sqlite3* db)
{
    // A connection that was never made closes as SQLite closes one: at once.
    if (!db)
        return SQLITE_OK;
    static auto* const function = real<decltype(::sqlite3_close)>("sqlite3_close");
    return function(db);
}

extern "C" int sqlite3_db_config(sqlite3* db, int op, ...)
{
    // The store sets only flags: an int and where the new value goes.
    va_list arguments;
    va_start(arguments, op);
    const int value = va_arg(arguments, int);
    int* const set = va_arg(arguments, int*);
    va_end(arguments);
    static auto* const function = real<decltype(::sqlite3_db_config)>("sqlite3_db_config");
    return function(db, op, value, set);
}

LOTTO_FORWARD(int, sqlite3_extended_result_codes, (sqlite3 * db, int on), (db, on))
LOTTO_FORWARD(int, sqlite3_busy_timeout, (sqlite3 * db, int ms), (db, ms))
LOTTO_FORWARD(int, sqlite3_exec,
              (sqlite3 * db, const char* sql, int (*callback)(void*, int, char**, char**),
               void* context, char** error),
              (db, sql, callback, context, error))
LOTTO_FORWARD(const char*, sqlite3_errmsg, (sqlite3 * db), (db))
LOTTO_FORWARD(int, sqlite3_extended_errcode, (sqlite3 * db), (db))
LOTTO_FORWARD(int, sqlite3_system_errno, (sqlite3 * db), (db))
LOTTO_FORWARD(int, sqlite3_get_autocommit, (sqlite3 * db), (db))
LOTTO_FORWARD(int, sqlite3_prepare_v2,
              (sqlite3 * db, const char* sql, int bytes, sqlite3_stmt** statement,
               const char** tail),
              (db, sql, bytes, statement, tail))
LOTTO_FORWARD(int, sqlite3_bind_int, (sqlite3_stmt * statement, int at, int value),
              (statement, at, value))
LOTTO_FORWARD(int, sqlite3_bind_int64, (sqlite3_stmt * statement, int at, sqlite3_int64 value),
              (statement, at, value))
LOTTO_FORWARD(int, sqlite3_bind_null, (sqlite3_stmt * statement, int at), (statement, at))
LOTTO_FORWARD(int, sqlite3_bind_text,
              (sqlite3_stmt * statement, int at, const char* text, int bytes,
               void (*release)(void*)),
              (statement, at, text, bytes, release))
LOTTO_FORWARD(int, sqlite3_step, (sqlite3_stmt * statement), (statement))
LOTTO_FORWARD(int, sqlite3_reset, (sqlite3_stmt * statement), (statement))
LOTTO_FORWARD(int, sqlite3_finalize, (sqlite3_stmt * statement), (statement))
LOTTO_FORWARD(int, sqlite3_column_type, (sqlite3_stmt * statement, int column), (statement, column))
LOTTO_FORWARD(sqlite3_int64, sqlite3_column_int64, (sqlite3_stmt * statement, int column),
              (statement, column))
LOTTO_FORWARD(const unsigned char*, sqlite3_column_text, (sqlite3_stmt * statement, int column),
              (statement, column))
