// The store's versions, undo, the journal folded at open and close, a store behind a symbolic
// link, and the migration of a store of the first schema (a fixture made by the program when it
// kept one row per week).

#include "data/draw_calendar.h"
#include "data/saved_draws.h"
#include "store_test_support.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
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

TEST_F(DrawStoreVersionsTest, UndoTakesBackTheLatestSaveAndIsItselfUndoable)
{
    DrawStore store = open();
    const auto weeks = [&] { return store.readWeeks().weeks; };
    EXPECT_THAT(store.planUndo(base).error, HasSubstr("nothing has been saved"));

    // A new week, then a correction of it.
    ASSERT_EQ(store.saveWeek({356, draw(1, 2, 3, 4, 5, 6)}), std::nullopt);
    ASSERT_EQ(store.saveWeek({356, draw(1, 2, 3, 4, 5, 7)}), std::nullopt);

    // The dry run says what it would do and changes nothing.
    const UndoPlan planned = store.planUndo(base);
    ASSERT_TRUE(planned.ok()) << planned.error;
    EXPECT_EQ(undoText(planned, false), "would restore the draw of Saturday March  1, 1997 to "
                                        "1 2 3 4 5 6 (it was 1 2 3 4 5 7)");
    EXPECT_EQ(store.listChanges(base).changes.size(), 2u);

    struct Step
    {
        const char* name;
        UndoPlan::Kind kind;
        std::vector<StoredWeek> after;
    };
    const std::vector<Step> steps{
        {"undo of a correction", UndoPlan::Kind::restore, {{356, draw(1, 2, 3, 4, 5, 6)}}},
        {"undo of the undo", UndoPlan::Kind::restore, {{356, draw(1, 2, 3, 4, 5, 7)}}},
    };
    for (const Step& step : steps) {
        const UndoPlan done = store.undo(base);
        ASSERT_TRUE(done.ok()) << step.name << ": " << done.error;
        EXPECT_EQ(done.kind, step.kind) << step.name;
        EXPECT_EQ(weeks(), step.after) << step.name;
    }
    EXPECT_EQ(store.listChanges(base).changes.front().version.source, VersionSource::undo);

    // Undo of a new week removes it, when it is the last one.
    ASSERT_EQ(store.saveWeek({357, draw(2, 3, 4, 5, 6, 7)}), std::nullopt);
    UndoPlan removed = store.undo(base);
    ASSERT_TRUE(removed.ok()) << removed.error;
    EXPECT_EQ(removed.kind, UndoPlan::Kind::removeWeek);
    EXPECT_EQ(undoText(removed, true), "removed the week of Saturday March  8, 1997 (2 3 4 5 6 7)");
    EXPECT_EQ(weeks(), (std::vector<StoredWeek>{{356, draw(1, 2, 3, 4, 5, 7)}}));
    // ... and the removal can be undone in turn.
    const UndoPlan back = store.undo(base);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(undoText(back, true),
              "brought back the week of Saturday March  8, 1997 (2 3 4 5 6 7)");
    EXPECT_EQ(weeks().back(), (StoredWeek{357, draw(2, 3, 4, 5, 6, 7)}));

    // A correction of a built-in week goes back to the built-in draw.
    ASSERT_EQ(store.saveWeek({3, draw(2, 3, 4, 5, 6, 7)}), std::nullopt);
    const UndoPlan builtIn = store.undo(base);
    ASSERT_TRUE(builtIn.ok()) << builtIn.error;
    EXPECT_EQ(builtIn.kind, UndoPlan::Kind::toBuiltIn);
    EXPECT_EQ(builtIn.after, base.drawAt(3));
    EXPECT_EQ(weeks().front().week, 356);

    // With several new weeks, undo removes the last one only and counts as a version.
    ASSERT_EQ(store.saveWeek({358, draw(3, 4, 5, 6, 7, 8)}), std::nullopt);
    ASSERT_EQ(store.saveWeek({357, draw(3, 4, 5, 6, 7, 9)}), std::nullopt); // its correction
    ASSERT_TRUE(store.undo(base).ok());                                     // back to its first
    const std::size_t versions = store.listChanges(base).changes.size();
    ASSERT_EQ(store.saveWeek({359, draw(4, 5, 6, 7, 8, 9)}), std::nullopt);
    ASSERT_TRUE(store.undo(base).ok()); // 359 removed
    EXPECT_EQ(store.listChanges(base).changes.size(), versions + 2);
    EXPECT_EQ(weeks().back().week, 358);
}

TEST_F(DrawStoreVersionsTest, UndoRefusesToLeaveAGap)
{
    DrawStore store = open();
    // An import that saved the later week first: its latest version is that of a new week which
    // the week after it follows, so it cannot be removed.
    ASSERT_EQ(store.saveWeeks(std::vector<StoredWeek>{{357, draw(1, 2, 3, 4, 5, 7)},
                                                      {356, draw(1, 2, 3, 4, 5, 6)}}),
              std::nullopt);
    EXPECT_THAT(store.planUndo(base).error,
                HasSubstr("the week of Saturday March  1, 1997 cannot be removed while later "
                          "weeks follow it"));
    EXPECT_FALSE(store.undo(base).ok());
    EXPECT_EQ(store.listChanges(base).changes.size(), 2u);
    EXPECT_EQ(store.readWeeks().weeks.size(), 2u);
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
        EXPECT_EQ(store.fileSchema(), 2);
        EXPECT_EQ(store.readWeeks().weeks, expected);
        ASSERT_EQ(store.saveWeek({360, draw(1, 2, 3, 4, 5, 6)}), std::nullopt);
        const UndoPlan undone = store.undo(base);
        EXPECT_EQ(undone.kind, UndoPlan::Kind::removeWeek);
        // A version kept from the old store is undone as any other: back to the built-in draw.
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
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);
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
    EXPECT_EQ(migrated.store->fileSchema(), 2);
}

} // namespace
} // namespace lotto
