/*
 * Checks that saved draws survive in an SQLite store and that memory never gets ahead of it.
 * DrawStore is tested first, as the layer that opens the file and writes weeks all or nothing,
 * then the rules for valid numbers and weeks, then applyStoredWeeks, which lays stored weeks over
 * the built-in history of 356 draws. SavedDraws joins these: it loads a store into a history and
 * later writes each save to the file before memory changes. Further tests hold the file locked,
 * damage it, or kill a child process in the middle of its work. Plain SQLite connections prepare
 * states that the store itself would refuse to write.
 */
#include "data/draw_calendar.h"
#include "data/saved_draws.h"
#include "store_kill_trial.h"
#include "store_test_support.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace lotto {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using store_test::bytesOf;
using store_test::draw;

// The names of the entries directly in the folder, used to show that no side file or temporary
// file was left behind.
std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted to compare equal from run
    // to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs SQL on the file with a plain connection, to make stores the program would not make.
void runSql(const fs::path& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    // Opening creates the file if it does not exist, which the cases that build a foreign store
    // from nothing rely on. A failed assertion here leaves only this function, and the calling
    // test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // The error text is allocated by SQLite and must go back through sqlite3_free, which accepts
    // the null pointer left by a successful run.
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string pragmaText(const fs::path& path, const std::string& pragma)
{
    sqlite3* db = nullptr;
    // With immutable set, SQLite takes no locks, makes no side files and does not look at a
    // write-ahead log. The store must therefore be closed first, so that its changes are in the
    // main file.
    sqlite3_open_v2(("file:" + path.string() + "?immutable=1").c_str(), &db,
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, ("PRAGMA " + pragma).c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // Finalizing comes before closing, because sqlite3_close refuses a connection that still has
    // an unfinished statement.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// Works on the folder and the store path that the base class supplies; the path names no file
// until a test makes one.
class DrawStoreTest : public store_test::StoreFolderTest
{
protected:
    // A store holding `weeks`, closed again.
    void makeStore(const std::vector<StoredWeek>& weeks)
    {
        // The store lives only inside this function, so the connection is closed when it returns
        // and the file can be copied, compared or locked by the test. An empty list makes a store
        // with no weeks.
        DrawStore::Opened opened = DrawStore::openForWriting(path.string());
        ASSERT_TRUE(opened.store) << opened.error;
        ASSERT_EQ(opened.store->saveWeeks(weeks), std::nullopt);
    }

    // Reads the file anew instead of asking a store that is still open, so it shows what really
    // reached the disk.
    std::vector<StoredWeek> readBack() { return weeksOf(path); }
};

TEST_F(DrawStoreTest, NewStoreIsWalWithSchemaVersionAndReadsBackWhatWasSaved)
{
    {
        // The inner block closes the store before the raw bytes are examined. Closing the last
        // connection moves the write-ahead log into the main file and removes the side files, and
        // the check of the folder at the end depends on that.
        DrawStore::Opened opened = DrawStore::openForWriting(path.string());
        ASSERT_TRUE(opened.store) << opened.error;
        // Week 356 is saved before week 10, yet the weeks must come back in ascending order.
        EXPECT_EQ(opened.store->saveWeek({356, draw(1, 2, 3, 4, 5, 6)}), std::nullopt);
        EXPECT_EQ(opened.store->saveWeek({10, draw(13, 38, 4, 19, 21, 16)}), std::nullopt);
        // Saving a week again replaces it.
        EXPECT_EQ(opened.store->saveWeek({356, draw(7, 8, 9, 10, 11, 12)}), std::nullopt);
    }
    // The file header's read and write versions are 2 for a database in WAL mode.
    const std::string header = bytesOf(path).substr(0, 20);
    // Bytes 18 and 19 of the file hold the two version numbers, which is why the first 20 bytes
    // are enough.
    EXPECT_EQ(header.substr(18, 2), std::string("\x02\x02"));
    EXPECT_EQ(pragmaText(path, "user_version"), std::to_string(DrawStore::schemaVersion));
    EXPECT_EQ(pragmaText(path, "application_id"), std::to_string(DrawStore::applicationId));
    EXPECT_EQ(readBack(), (std::vector<StoredWeek>{{10, draw(13, 38, 4, 19, 21, 16)},
                                                   {356, draw(7, 8, 9, 10, 11, 12)}}));
    // Nothing is left over from building the file.
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"draws.sqlite"});
}

TEST_F(DrawStoreTest, ReadOnlyStoreNeverCreatesNorWrites)
{
    // A connection that may create files would leave an empty database here, so the folder is
    // checked as well as the error.
    DrawStore::Opened missing = DrawStore::openReadOnly(path.string());
    EXPECT_FALSE(missing.store);
    EXPECT_THAT(missing.error, HasSubstr("no such file"));
    EXPECT_THAT(filesIn(folder), IsEmpty());

    makeStore({{0, draw(1, 2, 3, 4, 5, 6)}});
    // The bytes are taken after the store was closed and before it is opened for reading, so any
    // difference later comes from the read-only use.
    const std::string before = bytesOf(path);
    DrawStore::Opened opened = DrawStore::openReadOnly(path.string());
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_TRUE(opened.store->readWeeks().ok());
    // A save returns nothing on success and a text on failure. value_or turns an unexpected
    // success into a text without the reason, so the check fails instead of reading an empty
    // optional.
    EXPECT_THAT(opened.store->saveWeek({1, draw(1, 2, 3, 4, 5, 7)}).value_or(""),
                HasSubstr("reading only"));
    // An open connection in WAL mode may keep side files next to the database, so the store is
    // closed before the folder is listed.
    opened.store.reset();
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"draws.sqlite"});
}

TEST_F(DrawStoreTest, ManyWeeksAreSavedAllOrNothing)
{
    makeStore({{0, draw(1, 2, 3, 4, 5, 6)}});
    // Weeks 1 to 20 with valid draws: the last number runs from 7 to 26, so it neither repeats one
    // of the first five nor passes 48.
    std::vector<StoredWeek> batch;
    for (int week = 1; week <= 20; ++week)
        batch.push_back({week, draw(1, 2, 3, 4, 5, 6 + week)});

    DrawStore::Opened opened = DrawStore::openForWriting(path.string());
    ASSERT_TRUE(opened.store) << opened.error;
    // A bad draw anywhere in the batch refuses all of it before anything is written.
    std::vector<StoredWeek> withBadDraw = batch;
    // Index 12 is week 13, in the middle of the batch, and its draw holds 5 twice.
    withBadDraw[12].draw = draw(1, 2, 3, 4, 5, 5);
    EXPECT_THAT(opened.store->saveWeeks(withBadDraw).value_or(""), HasSubstr("repeat 5"));
    // A failure in the middle of writing rolls back the rows written before it.
    runSql(path, "CREATE TRIGGER refuse BEFORE INSERT ON versions WHEN NEW.week = 15 "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Week 15 passes the check of the numbers and fails only at its insert, so this reaches the
    // rollback, which the bad draw above never did.
    EXPECT_NE(opened.store->saveWeeks(batch), std::nullopt);
    // (A store with a trigger is not trusted for reading, so it goes before the store is read.)
    runSql(path, "DROP TRIGGER refuse");
    EXPECT_EQ(readBack(), (std::vector<StoredWeek>{{0, draw(1, 2, 3, 4, 5, 6)}}));

    // The same open store must still work after both refusals; a transaction left open by the
    // failed batch would show here. One week from before and 20 new ones make 21.
    EXPECT_EQ(opened.store->saveWeeks(batch), std::nullopt);
    EXPECT_EQ(readBack().size(), 21u);
}

TEST_F(DrawStoreTest, StoreHeldByAnotherProcessGivesAClearErrorSoon)
{
    makeStore({});
    DrawStore::Opened opened = DrawStore::openForWriting(path.string());
    ASSERT_TRUE(opened.store) << opened.error;

    // A second connection stands in for the other process, since SQLite locks apply between
    // connections of one process too.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first change, so the
    // save below finds the store held.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THAT(opened.store->saveWeek({0, draw(1, 2, 3, 4, 5, 6)}).value_or(""),
                HasSubstr("in use by another program"));
    // The save may wait a while for the lock but must give up within a bounded time. The steady
    // clock is used because setting the system time does not move it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The refusal is not lasting: once the lock is gone, the store that reported it saves without
    // being opened again.
    EXPECT_EQ(opened.store->saveWeek({0, draw(1, 2, 3, 4, 5, 6)}), std::nullopt);
}

TEST_F(DrawStoreTest, StoredDrawRuleTakesSixDifferentNumbersInAnyOrderOrSixZeros)
{
    // 36 stands before 33 here: the stored form keeps the order given, unlike an entry through
    // SavedDraws, which must be ascending.
    EXPECT_EQ(storedDrawProblem(draw(5, 11, 12, 36, 33, 42)), std::nullopt);
    EXPECT_EQ(storedDrawProblem(draw(1, 2, 3, 4, 5, 48)), std::nullopt);
    EXPECT_EQ(storedDrawProblem(draw(0, 0, 0, 0, 0, 0)), std::nullopt);
    EXPECT_NE(storedDrawProblem(draw(0, 0, 0, 0, 0, 7)), std::nullopt);
    EXPECT_NE(storedDrawProblem(draw(1, 2, 3, 4, 5, 49)), std::nullopt);
    EXPECT_NE(storedDrawProblem(draw(1, 2, 3, 4, 48, 48)), std::nullopt);
    // The last index is itself valid. It is 4680, as 4681 draws count from 0.
    EXPECT_EQ(storedWeekProblem(DrawCalendar::lastCalendarIndex()), std::nullopt);
    EXPECT_NE(storedWeekProblem(DrawCalendar::lastCalendarIndex() + 1), std::nullopt);
    EXPECT_NE(storedWeekProblem(-1), std::nullopt);
}

// The one rule that the store, a history file and the entry window share, with the fault each
// of them words in its own way: the first one met, number by number.
TEST(DrawFaultTest, TheFirstFaultOfSixNumbersIsFoundInOrder)
{
    using Kind = DrawFault::Kind;
    const struct
    {
        const char* name;
        DrawNumbers numbers;
        Kind kind;
        // The offending number, or 0 where no single number is at fault, as for a partly empty
        // draw. It is signed and wide enough to carry the number as it was given, such as -1.
        long long number;
    } cases[] = {
        {"six numbers in any order", {5, 11, 12, 36, 33, 42}, Kind::none, 0},
        {"six zeros", {0, 0, 0, 0, 0, 0}, Kind::none, 0},
        {"49", {1, 2, 3, 4, 5, 49}, Kind::outOfRange, 49},
        {"a negative number", {-1, 2, 3, 4, 5, 6}, Kind::outOfRange, -1},
        {"a repeat", {7, 7, 3, 4, 5, 6}, Kind::repeated, 7},
        {"a repeat before a number out of range", {7, 7, 3, 4, 5, 99}, Kind::repeated, 7},
        {"a number out of range before a repeat", {99, 7, 7, 4, 5, 6}, Kind::outOfRange, 99},
        {"zeros are no repeat", {0, 0, 0, 0, 0, 7}, Kind::partlyEmpty, 0},
        {"a repeat among zeros", {0, 5, 5, 0, 0, 0}, Kind::repeated, 5},
    };
    for (const auto& c : cases) {
        // Range and repeats are judged together, number by number: in 7, 7, 3, 4, 5, 99 the second
        // 7 is met before 99, and in 99, 7, 7 the 99 comes first. Partly empty is decided only
        // after that, so 0, 5, 5, 0, 0, 0 is reported as a repeat of 5 although it starts with a
        // zero.
        SCOPED_TRACE(c.name);
        const DrawFault fault = drawFault(c.numbers);
        EXPECT_EQ(fault.kind, c.kind);
        EXPECT_EQ(fault.number, c.number);
        // The worded form must agree with the kind: there is a text exactly when there is a fault.
        EXPECT_EQ(storedNumbersProblem(c.numbers).has_value(), c.kind != Kind::none);
    }
}

TEST(ApplyStoredWeeksTest, CorrectionsThenNewWeeksInOrder)
{
    DrawHistory history = builtInHistory();
    // The built-in history ends at week 355, so the first two entries replace known draws and the
    // other two extend it, which gives 358 draws.
    const std::vector<StoredWeek> weeks{{0, draw(1, 2, 3, 4, 5, 6)},
                                        {355, draw(2, 3, 4, 5, 6, 7)},
                                        {356, draw(3, 4, 5, 6, 7, 8)},
                                        {357, draw(4, 5, 6, 7, 8, 9)}};
    ASSERT_EQ(applyStoredWeeks(history, weeks), std::nullopt);
    EXPECT_EQ(history.drawCount(), 358);
    EXPECT_EQ(history.drawAt(0), draw(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(history.drawAt(1), builtInHistory().drawAt(1));
    // Row 208 is the newest draw, index 357 here, so row 206 is index 355, the corrected last
    // built-in week. The test does not rebuild the table itself; applying the weeks must leave the
    // rows current.
    EXPECT_EQ(history.recentRow(206), draw(2, 3, 4, 5, 6, 7));
    EXPECT_EQ(history.recentRow(208), draw(4, 5, 6, 7, 8, 9));
    // Row 1 lies 207 places before row 208: 357 - 207 = 150.
    EXPECT_EQ(history.head(), 150);
}

TEST(ApplyStoredWeeksTest, WeeksThatDoNotFitChangeNothing)
{
    struct Case
    {
        const char* name;
        std::vector<StoredWeek> weeks;
        const char* reason;
    };
    // Week 356 is the next one due. A lone week 400 leaves out weeks 356 to 399, and week 399 is
    // December 27, 1997. Week 4681 would leave a gap as well, but the calendar's limit is the
    // reason given.
    const std::vector<Case> cases{
        {"gap after the last known week", {{357, draw(1, 2, 3, 4, 5, 6)}}, "is missing"},
        {"longer gap",
         {{400, draw(1, 2, 3, 4, 5, 6)}},
         "to Saturday December 27, 1997 are missing"},
        {"out of order", {{356, draw(1, 2, 3, 4, 5, 6)}, {3, draw(1, 2, 3, 4, 5, 6)}}, "order"},
        {"repeated number", {{3, draw(1, 2, 3, 4, 5, 5)}}, "repeat 5"},
        {"beyond the calendar", {{4681, draw(1, 2, 3, 4, 5, 6)}}, "calendar"},
    };
    for (const Case& c : cases) {
        // Each case gets a history of its own, so that a change made by one case cannot hide in
        // the next.
        DrawHistory history = builtInHistory();
        history.rebuildRecentTable();
        EXPECT_THAT(applyStoredWeeks(history, c.weeks).value_or(""), HasSubstr(c.reason)) << c.name;
        // In the case that is out of order the first entry, week 356, would fit by itself. The
        // count must still be 356, so the list has to be judged as a whole before anything is
        // applied.
        EXPECT_EQ(history.drawCount(), 356) << c.name;
        EXPECT_EQ(history.drawAt(3), builtInHistory().drawAt(3)) << c.name;
    }
}

TEST_F(DrawStoreTest, ArchiveFilledToTheCalendarLimitLoadsAndRefusesOneMore)
{
    DrawHistory builtIn = builtInHistory();
    std::vector<StoredWeek> weeks;
    // Weeks 356 to 4680 are 4325 draws, which with the 356 built-in ones fill the history to 4681.
    for (int week = builtIn.drawCount(); week <= DrawCalendar::lastCalendarIndex(); ++week)
        weeks.push_back({week, killtrial::drawOfSave(week)});
    makeStore(weeks);

    DrawHistory history = builtInHistory();
    SavedDraws saved = SavedDraws::load(path.string(), history);
    ASSERT_THAT(saved.problem(), IsEmpty());
    EXPECT_EQ(history.drawCount(), 4681);
    EXPECT_THAT(saved.save(history, DrawHistory::newDrawRow, draw(1, 2, 3, 4, 5, 6)).value_or(""),
                HasSubstr("full"));
    EXPECT_EQ(history.drawCount(), 4681);
    // The refused draw must not have reached the file either.
    EXPECT_EQ(readBack().size(), weeks.size());
}

// Saving through SavedDraws: the store takes the draw first, then memory follows; a fresh read
// of the store applied over the built-in history always equals memory.
TEST_F(DrawStoreTest, SavesLastAndMemoryFollowsOnlyWhatTheStoreTook)
{
    DrawHistory history = builtInHistory();
    history.rebuildRecentTable();
    SavedDraws saved = SavedDraws::load(path.string(), history);
    ASSERT_THAT(saved.problem(), IsEmpty());
    EXPECT_FALSE(fs::exists(path)); // made at the first save

    // Builds the history that a new start would see. It checks with EXPECT because it returns a
    // value, and the ASSERT macros work only in functions that return void.
    const auto freshRead = [&] {
        DrawHistory fresh = builtInHistory();
        EXPECT_EQ(applyStoredWeeks(fresh, readBack()), std::nullopt);
        return fresh;
    };
    // The counts are compared first, so that the loop cannot ask one history for an index it does
    // not have. The draws and the table of recent rows are both compared, since the table could
    // fall behind the draws it shows.
    const auto expectSameAsMemory = [&](const char* step) {
        DrawHistory fresh = freshRead();
        ASSERT_EQ(fresh.drawCount(), history.drawCount()) << step;
        for (int i = 0; i < fresh.drawCount(); ++i)
            ASSERT_EQ(fresh.drawAt(i), history.drawAt(i)) << step << ", index " << i;
        for (int row = 1; row <= DrawHistory::newDrawRow; ++row)
            ASSERT_EQ(fresh.recentRow(row), history.recentRow(row)) << step << ", row " << row;
    };

    // Row 209 is the place for a new draw. With 356 draws known it adds week 356, the 357th draw.
    ASSERT_EQ(saved.save(history, 209, draw(1, 2, 3, 4, 5, 6)), std::nullopt);
    expectSameAsMemory("new week");
    // Row 208 is now index 356, so row 80 is index 228, a built-in draw that is replaced in place.
    ASSERT_EQ(saved.save(history, 80, draw(5, 11, 12, 33, 36, 42)), std::nullopt);
    expectSameAsMemory("correction of row 80");
    // The week added a moment ago has moved up to row 208. Correcting it must leave the count at
    // 357.
    ASSERT_EQ(saved.save(history, 208, draw(7, 8, 9, 10, 11, 12)), std::nullopt);
    expectSameAsMemory("correction of the new week");
    EXPECT_EQ(history.drawCount(), 357);

    // What saveDraw refuses reaches neither the store nor memory.
    EXPECT_THAT(saved.save(history, 209, draw(6, 5, 4, 3, 2, 1)).value_or(""),
                HasSubstr("ascending"));
    EXPECT_THAT(saved.save(history, 210, draw(1, 2, 3, 4, 5, 6)).value_or(""), HasSubstr("row"));
    expectSameAsMemory("refused saves");

    // A store that cannot take the draw leaves memory as it was.
    sqlite3* other = nullptr;
    // The lock is held during the save only and released before the comparison, so the file can be
    // read again without hindrance.
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_THAT(saved.save(history, 209, draw(1, 2, 3, 4, 5, 7)).value_or(""),
                HasSubstr("in use by another program"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(history.drawCount(), 357);
    expectSameAsMemory("store busy");

    // The next start sees exactly what was saved.
    DrawHistory restarted = builtInHistory();
    SavedDraws again = SavedDraws::load(path.string(), restarted);
    EXPECT_THAT(again.problem(), IsEmpty());
    EXPECT_EQ(restarted.recentRow(208), draw(7, 8, 9, 10, 11, 12));
    EXPECT_EQ(restarted.recentRow(80), draw(5, 11, 12, 33, 36, 42));
}

// A store another process holds at start is sound: loading says it is in use (never that it
// must be mended), and the next save reads it and saves.
TEST_F(DrawStoreTest, StoreBusyAtStartIsReadAgainAtTheNextSave)
{
    makeStore({{356, draw(1, 2, 3, 4, 5, 6)}});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // In WAL mode an ordinary writer does not keep readers out. Exclusive locking mode, set before
    // the connection first touches the file, does. The connection also commits week 357 behind the
    // program's back, so that the file holds more than was first saved, and then keeps the lock.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT INTO versions(week, n1, n2, n3, n4, n5, n6, source, change_id) "
                           "VALUES(357, 1, 2, 3, 4, 5, 7, 'import', 2); COMMIT; BEGIN EXCLUSIVE; "
                           "SELECT count(*) FROM versions;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    DrawHistory history = builtInHistory();
    history.rebuildRecentTable();
    SavedDraws saved = SavedDraws::open(path.string(), history);
    EXPECT_EQ(saved.status(), StoreStatus::busy);
    // Busy is kept apart from a store that is refused for good: saving stays possible and the file
    // is tried again.
    EXPECT_TRUE(saved.retrying());
    EXPECT_THAT(saved.problem(), HasSubstr("in use by another program"));
    EXPECT_THAT(saved.problem(), HasSubstr("again at the next save"));
    EXPECT_EQ(history.drawCount(), 356);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // Ending the transaction is not enough, because exclusive locking mode holds the lock until
    // the connection is closed.
    sqlite3_close(other);

    // The file now reads, and it changes what is shown: that save is refused, memory follows the
    // file, and the next save goes through.
    EXPECT_THAT(saved.save(history, DrawHistory::newDrawRow, draw(2, 3, 4, 5, 6, 7)).value_or(""),
                HasSubstr("could be read only now"));
    // The file brings in weeks 356 and 357. The row for a new draw meant week 356 when the save
    // was asked for and means week 358 now, so storing the draw at once would have put it in
    // another week.
    EXPECT_EQ(history.drawCount(), 358);
    EXPECT_THAT(saved.problem(), IsEmpty());
    EXPECT_EQ(saved.save(history, DrawHistory::newDrawRow, draw(2, 3, 4, 5, 6, 7)), std::nullopt);
    EXPECT_EQ(readBack().back(), (StoredWeek{358, draw(2, 3, 4, 5, 6, 7)}));
}

TEST_F(DrawStoreTest, FolderThatCannotHoldTheStoreFailsTheSaveAndKeepsMemory)
{
    // A file where the folder should be cannot be written into, not even by the superuser.
    std::ofstream(folder / "not-a-folder") << "x";
    const fs::path unreachable = folder / "not-a-folder" / "draws.sqlite";
    DrawHistory history = builtInHistory();
    history.rebuildRecentTable();
    SavedDraws saved = SavedDraws::load(unreachable.string(), history);
    // A store that is not there yet is no problem at load; that it cannot be made comes out at the
    // first save.
    EXPECT_THAT(saved.problem(), IsEmpty());
    const std::optional<std::string> failed = saved.save(history, 209, draw(1, 2, 3, 4, 5, 6));
    EXPECT_THAT(failed.value_or(""), HasSubstr(unreachable.string()));
    EXPECT_THAT(failed.value_or(""), HasSubstr("could not be created"));
    EXPECT_EQ(history.drawCount(), 356);
}

// Stores that cannot be trusted: each is reported once with the file and the reason, the
// history stays the built-in one, saving is off for the same reason, and the file keeps every
// byte.
TEST_F(DrawStoreTest, UntrustedStoresAreReportedAndNeverWritten)
{
    struct Case
    {
        const char* name;
        // Builds the bad file at the given path. Most damage is done through plain SQL on a valid
        // store, so that one property at a time is wrong.
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // Closes the store again before it returns, so the SQL or the cut that follows works on a
    // finished file.
    const auto validStore = [](const fs::path& file, const std::vector<StoredWeek>& weeks) {
        DrawStore::Opened opened = DrawStore::openForWriting(file.string());
        ASSERT_TRUE(opened.store) << opened.error;
        ASSERT_EQ(opened.store->saveWeeks(weeks), std::nullopt);
    };
    // Weeks 356 to 1499, 1144 rows, so that the store has enough pages for a cut in half to take
    // some of its content.
    const auto manyWeeks = [] {
        std::vector<StoredWeek> weeks;
        for (int week = 356; week < 1500; ++week)
            weeks.push_back({week, killtrial::drawOfSave(week)});
        return weeks;
    };
    const std::vector<Case> cases{
        {"not an SQLite file",
         [](const fs::path& file) {
             std::ofstream(file) << "date,n1,n2,n3,n4,n5,n6\n1990-05-05,1,2,3,4,5,6\n";
         },
         "not an SQLite file"},
        {"empty file", [](const fs::path& file) { std::ofstream{file}; },
         "not a store of saved draws"},
        {"truncated",
         [&](const fs::path& file) {
             validStore(file, manyWeeks());
             // The first half keeps the file header, so the file still looks like a database and
             // the damage has to be found further in.
             fs::resize_file(file, fs::file_size(file) / 2);
         },
         "damaged"},
        {"newer schema",
         [&](const fs::path& file) {
             validStore(file, {});
             // One above the version this program writes, so the case stays valid when the schema
             // version is raised.
             runSql(file, "PRAGMA user_version=" + std::to_string(DrawStore::schemaVersion + 1));
         },
         "newer version"},
        {"foreign schema",
         [](const fs::path& file) { runSql(file, "CREATE TABLE notes(text TEXT)"); },
         "not a store of saved draws of this program"},
        {"our mark but no table of draws",
         [](const fs::path& file) {
             // The application mark and a known version are both right here, so only a look at the
             // tables themselves can refuse the file.
             runSql(file, "PRAGMA application_id=" + std::to_string(DrawStore::applicationId) +
                              "; PRAGMA user_version=1; CREATE TABLE other(x)");
         },
         "table of draws"},
        {"a trigger",
         [&](const fs::path& file) {
             validStore(file, {{356, draw(1, 2, 3, 4, 5, 6)}});
             runSql(file, "CREATE TRIGGER keep AFTER INSERT ON versions BEGIN DELETE FROM "
                          "versions; END;");
         },
         "it holds a trigger \"keep\""},
        {"an extra column",
         [&](const fs::path& file) {
             validStore(file, {{356, draw(1, 2, 3, 4, 5, 6)}});
             runSql(file, "ALTER TABLE versions ADD COLUMN note TEXT");
         },
         "not the shape the program writes"},
        {"a view named draws",
         [&](const fs::path& file) {
             validStore(file, {{356, draw(1, 2, 3, 4, 5, 6)}});
             runSql(file, "CREATE VIEW draws AS SELECT * FROM versions");
         },
         "it holds a view \"draws\""},
        {"the first schema with an index of someone else's",
         [&](const fs::path& file) {
             // The fixture is copied because the case changes its file, and the original serves
             // other tests.
             fs::copy_file(LOTTO_FIXTURES "/version1.sqlite", file);
             runSql(file, "CREATE INDEX mine ON draws(n1)");
         },
         "it holds an index \"mine\""},
        {"number out of range",
         [&](const fs::path& file) {
             validStore(file, {{356, draw(1, 2, 3, 4, 5, 6)}});
             // Written with plain SQL because the store refuses such a draw before it writes
             // anything. Reading has to check the numbers again by itself.
             runSql(file,
                    "INSERT INTO versions VALUES(9, 357, 1, 2, 3, 4, 5, 49, 0, 'entry', 9, NULL)");
         },
         "not all from 1 to 48"},
        {"repeated number",
         [&](const fs::path& file) {
             validStore(file, {});
             runSql(file,
                    "INSERT INTO versions VALUES(9, 100, 7, 7, 3, 4, 5, 6, 0, 'entry', 9, NULL)");
         },
         "repeat 7"},
        {"text instead of a number",
         [&](const fs::path& file) {
             validStore(file, {});
             // The insert succeeds although the value is text, so the reader has to check the type
             // of each number and not only its range.
             runSql(file,
                    "INSERT INTO versions VALUES(9, 100, 'x', 2, 3, 4, 5, 6, 0, 'entry', 9, NULL)");
         },
         "not a whole number"},
        {"changes out of order",
         [&](const fs::path& file) {
             validStore(file, {{356, draw(1, 2, 3, 4, 5, 6)}});
             // Row 9 carries change 0, which cannot follow the change of the week saved before it.
             runSql(file, "INSERT INTO versions VALUES(9, 357, 1, 2, 3, 4, 5, 6, 0, 'entry', 0, "
                          "NULL)");
         },
         "not in order"},
        {"an undo of a change after it",
         [&](const fs::path& file) {
             validStore(file, {{356, draw(1, 2, 3, 4, 5, 6)}});
             // The last value names the change to be undone. It is 9, this row's own change, and
             // an undo can only take up an earlier one.
             runSql(file, "INSERT INTO versions VALUES(9, 356, NULL, NULL, NULL, NULL, NULL, "
                          "NULL, 0, 'undo', 9, 9)");
         },
         "names a change it cannot take up"},
        {"gap in the weeks",
         [&](const fs::path& file) {
             // The store accepts weeks with a gap between them. The missing week 357 is noticed
             // only when they are applied to the history.
             validStore(file, {{356, draw(1, 2, 3, 4, 5, 6)}, {358, draw(1, 2, 3, 4, 5, 7)}});
         },
         "the week of Saturday March  8, 1997 is missing"},
        {"beyond the calendar",
         [&](const fs::path& file) {
             validStore(file, {});
             // Index 4681 is the first one past the calendar's last, 4680.
             runSql(file,
                    "INSERT INTO versions VALUES(9, 4681, 1, 2, 3, 4, 5, 6, 0, 'entry', 9, NULL)");
         },
         "the last date the calendar can show"},
    };
    for (const Case& c : cases) {
        const fs::path file = folder / (std::string(c.name) + ".sqlite");
        c.make(file);
        ASSERT_TRUE(fs::exists(file)) << c.name;
        // Taken after the file is made and before it is loaded, so that the comparison at the end
        // covers both the load and the refused save.
        const std::string before = bytesOf(file);
        const std::vector<std::string> filesBefore = filesIn(folder);

        DrawHistory history = builtInHistory();
        history.rebuildRecentTable();
        SavedDraws saved = SavedDraws::load(file.string(), history);
        EXPECT_THAT(saved.problem(), HasSubstr(file.string())) << c.name;
        EXPECT_THAT(saved.problem(), HasSubstr(c.reason)) << c.name;
        EXPECT_EQ(history.drawCount(), 356) << c.name;
        // The newest row must still show the last built-in draw, index 355, so nothing from the
        // refused file reached the table.
        EXPECT_EQ(history.recentRow(208), builtInHistory().drawAt(355)) << c.name;

        const std::optional<std::string> refused = saved.save(history, 209, draw(1, 2, 3, 4, 5, 6));
        EXPECT_THAT(refused.value_or(""), HasSubstr("Saving is off")) << c.name;
        // The refusal repeats the whole problem found at load, so a user who missed the first
        // message still learns the file and the reason.
        EXPECT_THAT(refused.value_or(""), HasSubstr(saved.problem())) << c.name;
        EXPECT_EQ(history.drawCount(), 356) << c.name;

        // Unchanged bytes and an unchanged list of files together show that neither the file nor
        // anything beside it was written.
        EXPECT_EQ(bytesOf(file), before) << c.name;
        EXPECT_EQ(filesIn(folder), filesBefore) << c.name;
        fs::remove(file);
    }
}

TEST_F(DrawStoreTest, KilledWhileSavingLosesNoAcknowledgedSave)
{
#if defined(__SANITIZE_ADDRESS__)
    // Every step runs several times slower under the address sanitizer: the kills wait as much
    // longer, so that they still land in the middle of the saves.
    constexpr int killWithinMs = 160;
#else
    // The wait has to be short enough for the kill to land while the child is still saving. The
    // value for the address sanitizer is four times this one.
    constexpr int killWithinMs = 40;
#endif
    const killtrial::Totals totals = killtrial::run(path.string(), 200, 20261224u, killWithinMs);
    EXPECT_EQ(totals.trials, 200);
    // A save counts as acknowledged once the child reported it as done. Such a save must be found
    // after the kill, and the store must still read.
    EXPECT_EQ(totals.lost, 0);
    EXPECT_EQ(totals.damaged, 0);
    EXPECT_THAT(totals.failures, IsEmpty());
    // The trials did save: most kills hit a child in the middle of its saves.
    EXPECT_GT(totals.acknowledged, 200);
}

TEST_F(DrawStoreTest, KilledWhileMigratingLeavesOneWholeSchema)
{
    // The trials start from the fixture with the first schema, so a kill can fall while the file
    // is being brought to the current one. Afterwards the draws must all be there under one schema
    // or the other, never a mixture.
    const killtrial::Totals totals =
        killtrial::runMigration(folder.string(), LOTTO_FIXTURES "/version1.sqlite", 100, 20261225u);
    EXPECT_EQ(totals.trials, 100);
    EXPECT_EQ(totals.lost, 0);
    EXPECT_EQ(totals.damaged, 0);
    EXPECT_THAT(totals.failures, IsEmpty());
}

} // namespace
} // namespace lotto
