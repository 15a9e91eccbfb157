// The store's versions, undo, the journal folded at open and close, a store behind a symbolic
// link, and the migration of a store of the first schema (a fixture made by the program when it
// kept one row per week).

#include "data/draw_calendar.h"
#include "data/saved_draws.h"
#include "store_test_support.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef LOTTO_FIXTURES
#define LOTTO_FIXTURES "tests/data/fixtures"
#endif

namespace lotto {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using store_test::bytesOf;
using store_test::draw;

class DrawStoreVersionsTest : public store_test::StoreFolderTest
{
protected:
    DrawStore open()
    {
        DrawStore::Opened opened = DrawStore::openForWriting(path.string());
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(*opened.store);
    }

    const DrawHistory base = builtInHistory();
};

TEST_F(DrawStoreVersionsTest, EveryVersionIsKeptTheLatestWinsAndEachShowsWhatItReplaced)
{
    DrawStore store = open();
    ASSERT_EQ(store.saveWeek({356, draw(1, 2, 3, 4, 5, 6)}, VersionSource::entry, 1000),
              std::nullopt);
    ASSERT_EQ(store.saveWeeks(std::vector<StoredWeek>{{356, draw(1, 2, 3, 4, 5, 7)},
                                                      {10, draw(7, 8, 9, 10, 11, 12)}},
                              VersionSource::import, 2000),
              std::nullopt);
    ASSERT_EQ(store.saveWeek({356, draw(1, 2, 3, 4, 5, 8)}, VersionSource::entry, 3000),
              std::nullopt);

    EXPECT_EQ(store.readWeeks().weeks, (std::vector<StoredWeek>{{10, draw(7, 8, 9, 10, 11, 12)},
                                                                {356, draw(1, 2, 3, 4, 5, 8)}}));
    const DrawStore::Changes listed = store.listChanges(base);
    ASSERT_TRUE(listed.ok()) << listed.error;
    ASSERT_EQ(listed.changes.size(), 4u);
    using Replaced = VersionChange::Replaced;
    // Newest first.
    EXPECT_EQ(listed.changes[0].version.draw, draw(1, 2, 3, 4, 5, 8));
    EXPECT_EQ(listed.changes[0].version.savedAt, 3000);
    EXPECT_EQ(listed.changes[0].version.source, VersionSource::entry);
    EXPECT_EQ(listed.changes[0].replaced, Replaced::savedVersion);
    EXPECT_EQ(listed.changes[0].replacedDraw, draw(1, 2, 3, 4, 5, 7));
    EXPECT_EQ(listed.changes[1].version.week, 10);
    EXPECT_EQ(listed.changes[1].replaced, Replaced::builtIn);
    EXPECT_EQ(listed.changes[1].replacedDraw, base.drawAt(10));
    EXPECT_EQ(listed.changes[2].version.source, VersionSource::import);
    EXPECT_EQ(listed.changes[3].replaced, Replaced::newWeek);
    EXPECT_GT(listed.changes[0].version.id, listed.changes[3].version.id);

    const DrawStore::Changes recent = store.listChanges(base, 2000);
    EXPECT_EQ(recent.changes.size(), 3u);
}

TEST_F(DrawStoreVersionsTest, UndoWalksBackThroughTheChangesAndRedoWalksForward)
{
    DrawStore store = open();
    const auto weeks = [&] { return store.readWeeks().weeks; };
    EXPECT_THAT(store.planUndo(base).error, HasSubstr("nothing has been saved"));
    EXPECT_THAT(store.planRedo(base).error, HasSubstr("nothing to redo"));

    // A new week, then a correction of it.
    ASSERT_EQ(store.saveWeek({356, draw(1, 2, 3, 4, 5, 6)}), std::nullopt);
    ASSERT_EQ(store.saveWeek({356, draw(1, 2, 3, 4, 5, 7)}), std::nullopt);

    // The dry run says what it would do and changes nothing.
    const UndoPlan planned = store.planUndo(base);
    ASSERT_TRUE(planned.ok()) << planned.error;
    EXPECT_EQ(undoText(planned, false), "would restore the draw of Saturday March  1, 1997 to "
                                        "1 2 3 4 5 6 (it was 1 2 3 4 5 7)\n");
    EXPECT_EQ(store.listChanges(base).changes.size(), 2u);

    struct Step
    {
        const char* name;
        bool redo;
        UndoPlan::Kind kind;
        std::vector<StoredWeek> after;
    };
    const std::vector<Step> steps{
        {"undo of the correction", false, UndoPlan::Kind::restore, {{356, draw(1, 2, 3, 4, 5, 6)}}},
        {"undo of the new week", false, UndoPlan::Kind::removeWeek, {}},
        {"redo of the new week", true, UndoPlan::Kind::restore, {{356, draw(1, 2, 3, 4, 5, 6)}}},
        {"redo of the correction", true, UndoPlan::Kind::restore, {{356, draw(1, 2, 3, 4, 5, 7)}}},
        {"undo again", false, UndoPlan::Kind::restore, {{356, draw(1, 2, 3, 4, 5, 6)}}},
    };
    for (const Step& step : steps) {
        const UndoPlan done = step.redo ? store.redo(base) : store.undo(base);
        ASSERT_TRUE(done.ok()) << step.name << ": " << done.error;
        ASSERT_EQ(done.steps.size(), 1u) << step.name;
        EXPECT_EQ(done.steps[0].kind, step.kind) << step.name;
        EXPECT_EQ(weeks(), step.after) << step.name;
    }
    // Nothing was deleted: two saves and five steps over them.
    const DrawStore::Changes listed = store.listChanges(base);
    ASSERT_EQ(listed.changes.size(), 7u);
    EXPECT_EQ(listed.changes.front().version.source, VersionSource::undo);
    EXPECT_EQ(listed.changes.front().version.target, listed.changes.back().version.change + 1);

    // A new change ends the redo; the undo then takes back the new change, then the first one.
    ASSERT_EQ(store.saveWeek({3, draw(2, 3, 4, 5, 6, 7)}), std::nullopt);
    EXPECT_THAT(store.redo(base).error, HasSubstr("nothing to redo"));
    const UndoPlan builtIn = store.undo(base);
    ASSERT_TRUE(builtIn.ok()) << builtIn.error;
    EXPECT_EQ(builtIn.steps.at(0).kind, UndoPlan::Kind::toBuiltIn);
    EXPECT_EQ(builtIn.steps.at(0).after, base.drawAt(3));
    EXPECT_EQ(undoText(store.planUndo(base), false),
              "would remove the week of Saturday March  1, 1997 (1 2 3 4 5 6)\n");
    ASSERT_TRUE(store.undo(base).ok());
    EXPECT_THAT(weeks(), IsEmpty());
    EXPECT_THAT(store.undo(base).error, HasSubstr("every change is taken back already"));
}

TEST_F(DrawStoreVersionsTest, AnImportIsOneChangeTakenBackAndPutBackWhole)
{
    DrawStore store = open();
    ASSERT_EQ(store.saveWeek({10, draw(1, 2, 3, 4, 5, 6)}), std::nullopt);
    // An import that corrects a saved week and a built-in one, and adds two new weeks (the later
    // one first, as a file may list them).
    const std::vector<StoredWeek> imported{{10, draw(7, 8, 9, 10, 11, 12)},
                                           {20, draw(2, 3, 4, 5, 6, 7)},
                                           {357, draw(1, 2, 3, 4, 5, 7)},
                                           {356, draw(1, 2, 3, 4, 5, 6)}};
    ASSERT_EQ(store.saveWeeks(imported), std::nullopt);
    const std::vector<StoredWeek> afterImport{{10, draw(7, 8, 9, 10, 11, 12)},
                                              {20, draw(2, 3, 4, 5, 6, 7)},
                                              {356, draw(1, 2, 3, 4, 5, 6)},
                                              {357, draw(1, 2, 3, 4, 5, 7)}};
    ASSERT_EQ(store.readWeeks().weeks, afterImport);

    const UndoPlan undone = store.undo(base);
    ASSERT_TRUE(undone.ok()) << undone.error;
    EXPECT_EQ(undone.steps.size(), 4u);
    EXPECT_EQ(store.readWeeks().weeks, (std::vector<StoredWeek>{{10, draw(1, 2, 3, 4, 5, 6)}}));
    EXPECT_EQ(
        undoText(undone, true),
        "took back change 2 (import), 4 weeks:\n"
        "  restored the draw of Saturday July 14, 1990 to 1 2 3 4 5 6 (it was 7 8 9 10 11 "
        "12)\n"
        "  restored the built-in draw of Saturday September 22, 1990, " +
            [&] {
                std::string text;
                for (int n : base.drawAt(20).numbers)
                    text += (text.empty() ? "" : " ") + std::to_string(n);
                return text;
            }() +
            " (it was 2 3 4 5 6 7)\n"
            "  removed the week of Saturday March  8, 1997 (1 2 3 4 5 7)\n"
            "  removed the week of Saturday March  1, 1997 (1 2 3 4 5 6)\n");
    const UndoPlan redone = store.redo(base);
    ASSERT_TRUE(redone.ok()) << redone.error;
    EXPECT_EQ(store.readWeeks().weeks, afterImport);
    EXPECT_TRUE(redone.steps.at(2).weekComesBack);
    // Every version is kept: one save, the import, and four versions each of the undo and redo.
    EXPECT_EQ(store.listChanges(base).changes.size(), 13u);
}

// A store from before changes were recorded whose record cannot be a sequence of changes (a
// crafted undo of a change that is not the latest) is not undone.
TEST_F(DrawStoreVersionsTest, AnUndoOfAChangeThatIsNotTheLatestIsNotTrusted)
{
    {
        DrawStore store = open();
        ASSERT_EQ(store.saveWeek({10, draw(1, 2, 3, 4, 5, 6)}), std::nullopt);
        ASSERT_EQ(store.saveWeek({11, draw(1, 2, 3, 4, 5, 6)}), std::nullopt);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO versions VALUES(3, 10, NULL, NULL, NULL, NULL, NULL, NULL, "
                           "0, 'undo', 3, 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    DrawStore store = open();
    const UndoPlan plan = store.undo(base);
    EXPECT_THAT(plan.error, HasSubstr("change 3 takes back change 1"));
    EXPECT_EQ(plan.status, StoreStatus::untrusted);
}

// The store numbers its versions itself: when the numbers have run out it refuses the save
// before saying anything is saved, rather than letting SQLite pick a number out of order.
TEST_F(DrawStoreVersionsTest, AStoreWhoseNumbersHaveRunOutRefusesTheSave)
{
    const std::string largest = std::to_string(std::numeric_limits<std::int64_t>::max());
    const struct
    {
        const char* name;
        std::string id;
        std::string change;
    } cases[] = {
        {"the largest version", largest, "1"},
        {"the largest change", "1", largest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(path.string() + suffix);
        open();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string insert = "INSERT INTO versions VALUES(" + c.id +
                                   ", 10, 1, 2, 3, 4, 5, 6, 0, 'add', " + c.change + ", NULL)";
        ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        DrawStore store = open();
        const auto refused = store.saveWeek({10, draw(40, 41, 42, 43, 44, 45)});
        ASSERT_TRUE(refused);
        EXPECT_THAT(*refused, HasSubstr("used up the numbers"));
        EXPECT_FALSE(store.undo(base).ok());
        EXPECT_EQ(store.readWeeks().weeks, (std::vector<StoredWeek>{{10, draw(1, 2, 3, 4, 5, 6)}}));
        EXPECT_EQ(store.listChanges(base).changes.size(), 1u);
    }
}

// A writer killed after its save leaves the save in the journal beside the real file; a store
// reached through a symbolic link finds it, and once the program's store is closed the real file
// alone holds it.
TEST_F(DrawStoreVersionsTest, PendingJournalBehindALinkIsFoundAndFoldedIn)
{
    const fs::path real = folder / "real" / "draws.sqlite";
    fs::create_directories(real.parent_path());
    {
        DrawStore::Opened made = DrawStore::openForWriting(real.string());
        ASSERT_TRUE(made.store) << made.error;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        DrawStore::Opened opened = DrawStore::openForWriting(real.string());
        if (!opened.store || opened.store->saveWeek({356, draw(1, 2, 3, 4, 5, 6)}))
            ::_exit(1);
        ::_exit(0); // without closing: the save stays in the journal
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(status, 0);
    ASSERT_GT(fs::file_size(real.string() + "-wal"), 0u);
    fs::create_symlink(real, path);
    EXPECT_EQ(resolveStorePath(path.string()), fs::canonical(real).string());

    DrawHistory history = builtInHistory();
    {
        SavedDraws saved = SavedDraws::open(path.string(), history);
        ASSERT_THAT(saved.problem(), IsEmpty());
        EXPECT_EQ(history.drawCount(), 357);
        EXPECT_FALSE(fs::exists(path.string() + "-wal"));
        EXPECT_EQ(saved.save(history, DrawHistory::newDrawRow, draw(2, 3, 4, 5, 6, 7)),
                  std::nullopt);
    }
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_FALSE(fs::exists(real.string() + "-wal"));
    const fs::path copy = folder / "copy.sqlite";
    fs::copy_file(real, copy);
    EXPECT_EQ(weeksOf(copy), (std::vector<StoredWeek>{{356, draw(1, 2, 3, 4, 5, 6)},
                                                      {357, draw(2, 3, 4, 5, 6, 7)}}));
}

TEST_F(DrawStoreVersionsTest, FirstSchemaStoreIsReadAsItIsAndMigratedWithACopyBesideIt)
{
    const fs::path fixture = fs::path(LOTTO_FIXTURES) / "version1.sqlite";
    ASSERT_TRUE(fs::exists(fixture)) << fixture;
    fs::copy_file(fixture, path);
    const std::string original = bytesOf(path);
    const std::vector<StoredWeek> expected{{80, draw(5, 11, 12, 33, 36, 42)},
                                           {356, draw(2, 7, 19, 23, 31, 44)},
                                           {357, draw(4, 9, 16, 25, 36, 47)},
                                           {358, draw(0, 0, 0, 0, 0, 0)},
                                           {359, draw(8, 3, 44, 21, 17, 30)}};
    {
        DrawStore::Opened reading = DrawStore::openReadOnly(path.string());
        ASSERT_TRUE(reading.store) << reading.error;
        EXPECT_EQ(reading.store->fileSchema(), 1);
        EXPECT_EQ(reading.store->readWeeks().weeks, expected);
        EXPECT_EQ(reading.store->listChanges(base).changes.front().version.source,
                  VersionSource::older);
    }
    EXPECT_EQ(bytesOf(path), original);

    {
        DrawStore store = open();
        EXPECT_EQ(store.fileSchema(), 3);
        EXPECT_EQ(store.readWeeks().weeks, expected);
        ASSERT_EQ(store.saveWeek({360, draw(1, 2, 3, 4, 5, 6)}), std::nullopt);
        const UndoPlan undone = store.undo(base);
        EXPECT_EQ(undone.steps.at(0).kind, UndoPlan::Kind::removeWeek);
        // Each week kept from the old store is a change of its own, undone as any other: the
        // next undo removes the last of them.
        const UndoPlan older = store.undo(base);
        ASSERT_TRUE(older.ok()) << older.error;
        EXPECT_EQ(undoText(older, true), "removed the week of Saturday March 22, 1997 "
                                         "(8 3 44 21 17 30)\n");
        ASSERT_TRUE(store.redo(base).ok());
        const DrawStore::Changes listed = store.listChanges(base);
        EXPECT_EQ(listed.changes.back().version.source, VersionSource::older);
        EXPECT_EQ(listed.changes.back().version.savedAt, std::nullopt);
    }
    EXPECT_EQ(bytesOf(path.string() + ".schema1"), original);
    EXPECT_EQ(weeksOf(path), expected);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 3);
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    // The copy is a store the program reads as it was.
    EXPECT_EQ(weeksOf(path.string() + ".schema1"), expected);
}

// A migration that cannot keep its copy of the old file because the disk is full says so, and
// leaves the store as it was, of the first schema.
TEST_F(DrawStoreVersionsTest, FirstSchemaStoreOnAFullDiskIsLeftAsItWas)
{
    fs::copy_file(fs::path(LOTTO_FIXTURES) / "version1.sqlite", path);
    const std::string original = bytesOf(path);
    // Where the copy is built: a link to a device that is always full.
    fs::create_symlink("/dev/full", path.string() + ".schema1.new");

    const DrawStore::Opened writing = DrawStore::openForWriting(path.string());
    EXPECT_FALSE(writing.store);
    EXPECT_EQ(writing.status, StoreStatus::diskFull);
    EXPECT_NE(writing.error.find("the disk is full"), std::string::npos) << writing.error;
    EXPECT_EQ(bytesOf(path), original);
    EXPECT_FALSE(fs::exists(path.string() + ".schema1"));
    DrawStore::Opened reading = DrawStore::openReadOnly(path.string());
    ASSERT_TRUE(reading.store) << reading.error;
    EXPECT_EQ(reading.store->fileSchema(), 1);
}

// A store of the first schema whose latest save a killed writer left in the journal: the
// journal is folded in first, so both the migrated store and the copy of the old file hold it.
TEST_F(DrawStoreVersionsTest, FirstSchemaStoreWithAPendingJournalIsMigratedWhole)
{
    fs::copy_file(fs::path(LOTTO_FIXTURES) / "version1.sqlite", path);
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db,
                         "PRAGMA wal_autocheckpoint=0; "
                         "INSERT INTO draws VALUES(360, 1, 2, 3, 4, 5, 6)",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            ::_exit(1);
        ::_exit(0); // without closing: the week stays in the journal
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(status, 0);
    ASSERT_GT(fs::file_size(path.string() + "-wal"), 0u);

    DrawHistory history = builtInHistory();
    {
        SavedDraws saved = SavedDraws::open(path.string(), history);
        ASSERT_THAT(saved.problem(), IsEmpty());
        EXPECT_EQ(history.drawCount(), 361);
    }
    const StoredWeek pending{360, draw(1, 2, 3, 4, 5, 6)};
    EXPECT_EQ(weeksOf(path).back(), pending);
    DrawStore::Opened copy = DrawStore::openReadOnly(path.string() + ".schema1");
    ASSERT_TRUE(copy.store) << copy.error;
    EXPECT_EQ(copy.store->fileSchema(), 1);
    EXPECT_EQ(copy.store->readWeeks().weeks.back(), pending);
    DrawStore::Opened migrated = DrawStore::openReadOnly(path.string());
    ASSERT_TRUE(migrated.store) << migrated.error;
    EXPECT_EQ(migrated.store->fileSchema(), 3);
}

// A store of the second schema, as the program wrote it before it recorded changes, with an
// undo among its versions and its latest version left in the journal by a killed writer: the
// journal is folded in first, the copy beside it holds the old file whole, and each version
// becomes a change of its own.
TEST_F(DrawStoreVersionsTest, SecondSchemaStoreWithAPendingJournalIsMigratedWhole)
{
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string made =
            "PRAGMA journal_mode=WAL; CREATE TABLE versions(id INTEGER PRIMARY KEY,week INTEGER "
            "NOT NULL,n1 INTEGER, n2 INTEGER, n3 INTEGER,n4 INTEGER, n5 INTEGER, n6 "
            "INTEGER,saved_at INTEGER,source TEXT NOT NULL); CREATE INDEX versions_by_week ON "
            "versions(week, id); PRAGMA application_id=" +
            std::to_string(DrawStore::applicationId) +
            "; PRAGMA user_version=2; "
            "INSERT INTO versions VALUES(1, 356, 1, 2, 3, 4, 5, 6, 100, 'add');"
            "INSERT INTO versions VALUES(2, 356, 1, 2, 3, 4, 5, 7, 200, 'entry');"
            "INSERT INTO versions VALUES(3, 356, 1, 2, 3, 4, 5, 6, 300, 'undo');";
        ASSERT_EQ(sqlite3_exec(db, made.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db,
                         "PRAGMA wal_autocheckpoint=0; "
                         "INSERT INTO versions VALUES(4, 357, 8, 9, 10, 11, 12, 13, 400, 'import')",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            ::_exit(1);
        ::_exit(0); // without closing: the version stays in the journal
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(status, 0);
    ASSERT_GT(fs::file_size(path.string() + "-wal"), 0u);

    const std::vector<StoredWeek> expected{{356, draw(1, 2, 3, 4, 5, 6)},
                                           {357, draw(8, 9, 10, 11, 12, 13)}};
    DrawHistory history = builtInHistory();
    {
        SavedDraws saved = SavedDraws::open(path.string(), history);
        ASSERT_THAT(saved.problem(), IsEmpty());
        EXPECT_EQ(history.drawCount(), 358);
    }
    DrawStore::Opened copy = DrawStore::openReadOnly(path.string() + ".schema2");
    ASSERT_TRUE(copy.store) << copy.error;
    EXPECT_EQ(copy.store->fileSchema(), 2);
    EXPECT_EQ(copy.store->readWeeks().weeks, expected);

    DrawStore store = open();
    EXPECT_EQ(store.fileSchema(), 3);
    EXPECT_EQ(store.readWeeks().weeks, expected);
    const DrawStore::Versions versions = store.readVersions();
    ASSERT_EQ(versions.versions.size(), 4u);
    for (const StoredVersion& kept : versions.versions) {
        EXPECT_EQ(kept.change, kept.id);
        EXPECT_EQ(kept.target, std::nullopt);
    }
    EXPECT_EQ(versions.versions[2].source, VersionSource::undo);
    EXPECT_EQ(versions.versions[2].savedAt, 300);
    // The old undo is a change like any other: the undos walk back through all four versions.
    const std::vector<std::vector<StoredWeek>> walk{
        {{356, draw(1, 2, 3, 4, 5, 6)}},
        {{356, draw(1, 2, 3, 4, 5, 7)}},
        {{356, draw(1, 2, 3, 4, 5, 6)}},
        {},
    };
    for (const auto& after : walk) {
        const UndoPlan undone = store.undo(base);
        ASSERT_TRUE(undone.ok()) << undone.error;
        EXPECT_EQ(store.readWeeks().weeks, after);
    }
    EXPECT_TRUE(store.undo(base).nothingToDo);
}

} // namespace
} // namespace lotto
