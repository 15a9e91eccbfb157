// The one road to the store: every change goes through the session, under one rule for what is
// storable and one for the order of the numbers.
#include "data/saved_draws.h"
#include "store_test_support.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace lotto {
namespace {

using store_test::bytesOf;
using store_test::draw;
using ::testing::HasSubstr;
using Stage = SavedDraws::SaveFailure::Stage;

TEST(StoredOrderTest, TypedDrawsAreKeptAscendingAndFilesInTheirOwnOrder)
{
    const Draw typed = draw(44, 3, 21, 8, 30, 17);
    const Draw ascending = draw(3, 8, 17, 21, 30, 44);
    const struct
    {
        VersionSource source;
        Draw expected;
    } cases[] = {
        {VersionSource::entry, ascending}, {VersionSource::add, ascending},
        {VersionSource::import, typed},    {VersionSource::undo, typed},
        {VersionSource::older, typed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedOrder(typed, c.source), c.expected) << versionSourceText(c.source);
    EXPECT_EQ(storedOrder(Draw{}, VersionSource::add), Draw{});
}

class SavedDrawsTest : public store_test::StoreFolderTest
{
protected:
    DrawHistory builtIn() const
    {
        DrawHistory history = builtInHistory();
        history.rebuildRecentTable();
        return history;
    }
};

// One change of several weeks is one transaction whose draws keep the order their source
// gives them; the history changes with the store.
TEST_F(SavedDrawsTest, AChangeIsSavedInTheOrderOfItsSource)
{
    DrawHistory history = builtIn();
    SavedDraws saved = SavedDraws::open(path.string(), history);
    const StoredWeek imported[] = {{3, draw(9, 8, 7, 6, 5, 4)}, {356, draw(48, 1, 2, 3, 4, 5)}};
    ASSERT_EQ(saved.saveChange(history, imported, VersionSource::import), std::nullopt);
    const StoredWeek added[] = {{357, draw(6, 5, 4, 3, 2, 1)}};
    ASSERT_EQ(saved.saveChange(history, added, VersionSource::add), std::nullopt);
    EXPECT_EQ(history.drawCount(), 358);
    EXPECT_EQ(history.drawAt(356), draw(48, 1, 2, 3, 4, 5));
    ASSERT_TRUE(saved.close() == std::nullopt);

    const std::vector<StoredWeek> expected{
        {3, draw(9, 8, 7, 6, 5, 4)}, {356, draw(48, 1, 2, 3, 4, 5)}, {357, draw(1, 2, 3, 4, 5, 6)}};
    EXPECT_EQ(weeksOf(path), expected);
    SavedDraws listing = SavedDraws::at(path.string());
    const DrawStore::Changes changes = listing.listChanges(builtInHistory());
    ASSERT_TRUE(changes.ok()) << changes.error;
    ASSERT_EQ(changes.changes.size(), 3u);
    EXPECT_EQ(changes.changes[0].version.source, VersionSource::add);
    EXPECT_EQ(changes.changes[1].version.savedAt, changes.changes[2].version.savedAt)
        << "the weeks of one import are one change";
}

// A change that fails says at which step, and leaves both the history and the file as they were.
TEST_F(SavedDrawsTest, AFailedChangeSaysWhereAndChangesNothing)
{
    DrawHistory history = builtIn();
    SavedDraws saved = SavedDraws::open(path.string(), history);
    const StoredWeek first[] = {{356, draw(1, 2, 3, 4, 5, 6)}};
    ASSERT_EQ(saved.saveChange(history, first, VersionSource::add), std::nullopt);

    const struct
    {
        const char* name;
        std::vector<StoredWeek> weeks;
        Stage stage;
        std::string reason;
    } cases[] = {
        {"a gap after the last week", {{359, draw(1, 2, 3, 4, 5, 6)}}, Stage::fit, "missing"},
        {"a number out of range", {{357, draw(1, 2, 3, 4, 5, 49)}}, Stage::fit, "not all from 1"},
        {"weeks out of order",
         {{357, draw(1, 2, 3, 4, 5, 6)}, {10, draw(1, 2, 3, 4, 5, 6)}},
         Stage::fit,
         "not in order"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto failed = saved.saveChange(history, c.weeks, VersionSource::import);
        ASSERT_TRUE(failed.has_value());
        EXPECT_EQ(failed->stage, c.stage);
        EXPECT_THAT(failed->error, HasSubstr(c.reason));
        EXPECT_EQ(history.drawCount(), 357);
    }
    ASSERT_TRUE(saved.close() == std::nullopt);
    EXPECT_EQ(weeksOf(path), (std::vector<StoredWeek>{{356, draw(1, 2, 3, 4, 5, 6)}}));

    // A store that could not be read when it was loaded is never written, whatever is asked.
    const std::filesystem::path foreign = folder / "foreign.sqlite";
    std::ofstream(foreign) << "not a store at all";
    DrawHistory untouched = builtIn();
    SavedDraws refusing = SavedDraws::open(foreign.string(), untouched);
    ASSERT_FALSE(refusing.problem().empty());
    const auto refused = refusing.saveChange(untouched, first, VersionSource::add);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->stage, Stage::opening);
    EXPECT_EQ(untouched.drawCount(), 356);
    EXPECT_EQ(bytesOf(foreign), "not a store at all");

    // A file the store cannot open for writing is the opening's failure.
    SavedDraws elsewhere = SavedDraws::at((folder / "missing" / "draws.sqlite").string());
    const StoredWeek next[] = {{357, draw(1, 2, 3, 4, 5, 7)}};
    const auto unopened = elsewhere.saveChange(history, next, VersionSource::add);
    ASSERT_TRUE(unopened.has_value());
    EXPECT_EQ(unopened->stage, Stage::opening);
}

// A change rests on the history the store was read into: when the store was busy at loading,
// a change over the history without it would bury the weeks it holds, so none is saved.
TEST_F(SavedDrawsTest, NoChangeIsSavedOverAStoreThatWasBusyAtLoading)
{
    {
        DrawHistory history = builtIn();
        SavedDraws writer = SavedDraws::open(path.string(), history);
        const StoredWeek week[] = {{356, draw(1, 2, 3, 4, 5, 6)}};
        ASSERT_EQ(writer.saveChange(history, week, VersionSource::add), std::nullopt);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT INTO versions(week, n1, n2, n3, n4, n5, n6, source, change_id) "
                           "VALUES(357, 1, 2, 3, 4, 5, 7, 'import', 2); COMMIT; BEGIN EXCLUSIVE; "
                           "SELECT count(*) FROM versions;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    DrawHistory history = builtIn();
    SavedDraws saved = SavedDraws::open(path.string(), history);
    ASSERT_TRUE(saved.retrying());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    const StoredWeek correction[] = {{3, draw(1, 2, 3, 4, 5, 6)}};
    const auto failed = saved.saveChange(history, correction, VersionSource::import);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->stage, Stage::opening);
    EXPECT_THAT(failed->error, HasSubstr("in use by another program"));
    saved.close();
    EXPECT_EQ(weeksOf(path), (std::vector<StoredWeek>{{356, draw(1, 2, 3, 4, 5, 6)},
                                                      {357, draw(1, 2, 3, 4, 5, 7)}}));
}

// A save of what the week already holds, in any order, is no change: nothing is written, so
// the log and undo hold no empty steps. Of a change of several weeks only the changed ones go.
TEST_F(SavedDrawsTest, AnUnchangedSaveWritesNothing)
{
    DrawHistory history = builtIn();
    SavedDraws saved = SavedDraws::open(path.string(), history);
    Draw reversed = history.drawAt(300);
    std::reverse(reversed.numbers.begin(), reversed.numbers.end());
    const int rowOfWeek300 = history.rowOfWeek(300);
    const StoredWeek unchanged[] = {{300, reversed}, {301, history.drawAt(301)}};
    for (int repeat = 0; repeat < 3; ++repeat) {
        EXPECT_EQ(saved.save(history, rowOfWeek300, reversed), std::nullopt);
        EXPECT_EQ(saved.saveChange(history, unchanged, VersionSource::import), std::nullopt);
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "no store is made for no change";

    const StoredWeek mixed[] = {{300, reversed}, {302, draw(1, 2, 3, 4, 5, 6)}};
    ASSERT_EQ(saved.saveChange(history, mixed, VersionSource::import), std::nullopt);
    const int rowOfWeek302 = history.rowOfWeek(302);
    EXPECT_EQ(saved.save(history, rowOfWeek302, draw(1, 2, 3, 4, 5, 6)), std::nullopt);
    EXPECT_EQ(history.drawAt(300), builtIn().drawAt(300)) << "the history keeps its own order";
    const DrawStore::Changes listed = saved.listChanges(builtInHistory());
    ASSERT_EQ(listed.changes.size(), 1u);
    EXPECT_EQ(listed.changes[0].version.week, 302);
}

// Listing and planning read the file as it is: a missing store lists nothing and is not made.
TEST_F(SavedDrawsTest, QuestionsAskedOfTheStoreWriteNothing)
{
    SavedDraws missing = SavedDraws::at(path.string());
    const DrawStore::Changes none = missing.listChanges(builtInHistory());
    EXPECT_TRUE(none.ok()) << none.error;
    EXPECT_TRUE(none.changes.empty());
    EXPECT_FALSE(std::filesystem::exists(path));

    DrawHistory history = builtIn();
    SavedDraws writer = SavedDraws::open(path.string(), history);
    const StoredWeek week[] = {{356, draw(1, 2, 3, 4, 5, 6)}};
    ASSERT_EQ(writer.saveChange(history, week, VersionSource::add), std::nullopt);
    ASSERT_TRUE(writer.close() == std::nullopt);
    const std::string before = bytesOf(path);

    SavedDraws reader = SavedDraws::at(path.string());
    const UndoPlan planned = reader.planUndo(builtInHistory());
    ASSERT_TRUE(planned.ok()) << planned.error;
    EXPECT_EQ(planned.steps.at(0).kind, UndoPlan::Kind::removeWeek);
    EXPECT_EQ(reader.listChanges(builtInHistory()).changes.size(), 1u);
    reader.close();
    EXPECT_TRUE(bytesOf(path) == before) << "a question changed the file";

    SavedDraws undoing = SavedDraws::at(path.string());
    const UndoPlan done = undoing.undo(builtInHistory());
    ASSERT_TRUE(done.ok()) << done.error;
    EXPECT_EQ(undoing.listChanges(builtInHistory()).changes.size(), 2u);
}

} // namespace
} // namespace lotto
