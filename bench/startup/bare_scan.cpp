// The least that any listing of the saved versions does: a process that loads the libraries the
// program loads, opens the store and steps through every version row, taking each of its ten
// values once, and does nothing else: no check of a row, no text, no output but the row count.
//   bare_scan STORE
// Beside `lotto648 --version` it shows how much of `lotto648 log` SQLite's reading alone takes.

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>
#include <sqlite3.h>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_scan STORE\n");
        return 2;
    }
    // Keeps Qt's three libraries among those the process loads, as in the program.
    void (*volatile const widgets)() = &QApplication::beep;
    void (*volatile const gui)() = &QGuiApplication::sync;
    if (!widgets || !gui || QCoreApplication::instance())
        return 2;
    // Opened as the log opens a store that no other process holds: as it stands, immutable.
    std::string uri = "file:";
    for (const char* c = argv[1]; *c; ++c) {
        if (*c == '%' || *c == '?' || *c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(*c));
            uri += escaped;
        } else {
            uri += *c;
        }
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "bare_scan: %s\n", db ? sqlite3_errmsg(db) : "no memory");
        sqlite3_close(db);
        return 1;
    }
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT week, n1, n2, n3, n4, n5, n6, id, saved_at, source FROM versions "
                       "ORDER BY id",
                       -1, &select, nullptr);
    long long rows = 0;
    long long sum = 0;
    int step = SQLITE_ERROR;
    while (select && (step = sqlite3_step(select)) == SQLITE_ROW) {
        for (int column = 0; column < 9; ++column)
            sum += sqlite3_column_int64(select, column);
        sum += sqlite3_column_text(select, 9) != nullptr;
        ++rows;
    }
    sqlite3_finalize(select);
    if (step != SQLITE_DONE) {
        std::fprintf(stderr, "bare_scan: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    sqlite3_close(db);
    std::printf("%lld rows (%lld)\n", rows, sum);
    return 0;
}
