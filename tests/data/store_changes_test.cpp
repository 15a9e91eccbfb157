// Changes, undo and redo: which change each undo or redo takes up, over the pure rules and over
// a store, for changes of one week, corrections and imports of several weeks in any order.

#include "data/draw_store.h"
#include "store_test_support.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <random>
#include <sqlite3.h>

namespace lotto {
namespace {

using store_test::draw;
using ::testing::HasSubstr;

StoredVersion version(std::int64_t id, int week, std::int64_t change,
                      VersionSource source = VersionSource::entry,
                      std::optional<std::int64_t> target = std::nullopt)
{
    return {id, week, draw(1, 2, 3, 4, 5, 6), 0, source, change, target};
}

TEST(WalkChangesTest, UndoTakesTheLatestDoneChangeAndRedoTheLatestUndone)
{
    using V = VersionSource;
    const struct
    {
        const char* name;
        std::vector<StoredVersion> versions;
        std::vector<std::int64_t> done;
        std::vector<std::int64_t> undone;
        std::string error;
    } cases[] = {
        {"nothing", {}, {}, {}, ""},
        {"two saves, one of two weeks",
         {version(1, 10, 1), version(2, 11, 2), version(3, 12, 2)},
         {1, 2},
         {},
         ""},
        {"two undos walk back",
         {version(1, 10, 1), version(2, 11, 2), version(3, 11, 3, V::undo, 2),
          version(4, 10, 4, V::undo, 1)},
         {},
         {2, 1},
         ""},
        {"a redo puts back the latest undone",
         {version(1, 10, 1), version(2, 11, 2), version(3, 11, 3, V::undo, 2),
          version(4, 10, 4, V::undo, 1), version(5, 10, 5, V::redo, 1)},
         {1},
         {2},
         ""},
        {"a save ends the redo",
         {version(1, 10, 1), version(2, 10, 2, V::undo, 1), version(3, 12, 3)},
         {3},
         {},
         ""},
        {"an undo from a store before changes is a save",
         {version(1, 10, 1), version(2, 10, 2, V::undo)},
         {1, 2},
         {},
         ""},
        {"an undo of a change that is not the latest",
         {version(1, 10, 1), version(2, 11, 2), version(3, 10, 3, V::undo, 1)},
         {},
         {},
         "change 3 takes back change 1"},
        {"a redo of a change not undone",
         {version(1, 10, 1), version(2, 10, 2, V::redo, 1)},
         {},
         {},
         "change 2 puts back change 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChangeStacks stacks = walkChanges(c.versions);
        if (c.error.empty()) {
            EXPECT_EQ(stacks.error, "");
            EXPECT_EQ(stacks.done, c.done);
            EXPECT_EQ(stacks.undone, c.undone);
        } else {
            EXPECT_THAT(stacks.error, HasSubstr(c.error));
        }
    }
}

// A sequence of changes, then undos and redos: after each step the store holds the weeks as
// after the first `level` changes, which each step names.
class ChangeSequenceTest : public store_test::StoreFolderTest
{
protected:
    // A new empty store at `path`, opened for writing, in place of the one there.
    DrawStore::Opened freshStore()
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path.string() + suffix);
        return DrawStore::openForWriting(path.string());
    }

    const DrawHistory base = builtInHistory();
};

TEST_F(ChangeSequenceTest, UndoAndRedoWalkTheChangesInAnyOrder)
{
    // One week new, a correction of it, an import of a correction and two new weeks, a built-in
    // week corrected.
    const std::vector<std::vector<StoredWeek>> changes{
        {{356, draw(1, 2, 3, 4, 5, 6)}},
        {{356, draw(1, 2, 3, 4, 5, 7)}},
        {{356, draw(7, 8, 9, 10, 11, 12)},
         {357, draw(2, 3, 4, 5, 6, 7)},
         {358, draw(3, 4, 5, 6, 7, 8)}},
        {{5, draw(4, 5, 6, 7, 8, 9)}},
    };
    const auto stateAfter = [&](std::size_t level) {
        std::map<int, Draw> weeks;
        for (std::size_t i = 0; i < level; ++i)
            for (const StoredWeek& week : changes[i])
                weeks[week.week] = week.draw;
        std::vector<StoredWeek> state;
        for (const auto& [week, numbers] : weeks)
            state.push_back({week, numbers});
        return state;
    };
    enum Op
    {
        undo,
        redo,
    };
    const struct
    {
        const char* name;
        std::vector<std::pair<Op, std::size_t>> steps; // each with the level after it
        std::size_t refusedAt;                         // the step refused, or none
    } cases[] = {
        {"undo to the start, redo to the end",
         {{undo, 3}, {undo, 2}, {undo, 1}, {undo, 0}, {redo, 1}, {redo, 2}, {redo, 3}, {redo, 4}},
         99},
        {"undo beyond the start is refused",
         {{undo, 3}, {undo, 2}, {undo, 1}, {undo, 0}, {undo, 0}},
         4},
        {"redo without an undo is refused", {{redo, 4}}, 0},
        {"back and forth over the import",
         {{undo, 3}, {undo, 2}, {redo, 3}, {undo, 2}, {redo, 3}, {redo, 4}, {redo, 4}},
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawStore::Opened opened = freshStore();
        ASSERT_TRUE(opened.store) << opened.error;
        DrawStore& store = *opened.store;
        for (const auto& change : changes)
            ASSERT_EQ(store.saveWeeks(change, VersionSource::import), std::nullopt);
        ASSERT_EQ(store.readWeeks().weeks, stateAfter(changes.size()));
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const auto [op, level] = c.steps[i];
            const UndoPlan plan = op == undo ? store.undo(base) : store.redo(base);
            EXPECT_EQ(plan.ok(), i != c.refusedAt) << plan.error;
            EXPECT_EQ(plan.nothingToDo, i == c.refusedAt);
            EXPECT_EQ(store.readWeeks().weeks, stateAfter(level));
        }
    }
}

// After an undo, a new change ends the redo; the undo after it takes back the new change, and
// the one after that the change before the undone one.
TEST_F(ChangeSequenceTest, ANewChangeAfterAnUndoEndsTheRedo)
{
    DrawStore::Opened opened = DrawStore::openForWriting(path.string());
    ASSERT_TRUE(opened.store) << opened.error;
    DrawStore& store = *opened.store;
    ASSERT_EQ(store.saveWeek({356, draw(1, 2, 3, 4, 5, 6)}), std::nullopt);
    ASSERT_EQ(store.saveWeek({357, draw(1, 2, 3, 4, 5, 7)}), std::nullopt);
    ASSERT_TRUE(store.undo(base).ok());
    ASSERT_EQ(store.saveWeek({10, draw(1, 2, 3, 4, 5, 8)}), std::nullopt);
    EXPECT_TRUE(store.planRedo(base).nothingToDo);
    const UndoPlan first = store.undo(base);
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_EQ(first.steps.at(0).week, 10);
    const UndoPlan second = store.undo(base);
    ASSERT_TRUE(second.ok()) << second.error;
    EXPECT_EQ(second.steps.at(0).week, 356);
    EXPECT_TRUE(store.readWeeks().weeks.empty());
    // The redo now walks forward over those two undos only.
    ASSERT_TRUE(store.redo(base).ok());
    ASSERT_TRUE(store.redo(base).ok());
    EXPECT_EQ(store.readWeeks().weeks, (std::vector<StoredWeek>{{10, draw(1, 2, 3, 4, 5, 8)},
                                                                {356, draw(1, 2, 3, 4, 5, 6)}}));
    EXPECT_TRUE(store.redo(base).nothingToDo);
}

// An undo reads only the first version of each change, the change's own versions and its weeks;
// its plan must be the one every version gives. Random saves of one week and imports of up to
// 300 (corrections and new weeks), undos and redos, over versions numbered one after the other,
// with gaps between their numbers, and up to the largest number there is.
TEST_F(ChangeSequenceTest, AnUndoPlansFromItsChangeAsFromEveryVersion)
{
    std::mt19937 random(648);
    const auto randomDraw = [&random] {
        std::array<int, 48> numbers{};
        std::iota(numbers.begin(), numbers.end(), 1);
        std::shuffle(numbers.begin(), numbers.end(), random);
        return draw(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]);
    };
    const auto expectSamePlans = [&](const DrawStore& store) {
        const DrawStore::Versions read = store.readVersions();
        ASSERT_TRUE(read.ok()) << read.error;
        for (const bool redo : {false, true}) {
            SCOPED_TRACE(redo ? "redo" : "undo");
            const UndoPlan planned = redo ? store.planRedo(base) : store.planUndo(base);
            const UndoPlan expected =
                redo ? planRedoOf(read.versions, base) : planUndoOf(read.versions, base);
            EXPECT_EQ(planned.error, expected.error);
            EXPECT_EQ(planned.nothingToDo, expected.nothingToDo);
            EXPECT_EQ(planned.change, expected.change);
            EXPECT_EQ(planned.source, expected.source);
            EXPECT_TRUE(planned.steps == expected.steps);
        }
    };
    // Gives every version the number `renumbered` makes of its own and of the largest.
    const auto renumber = [&](const char* renumbered) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* largest = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT max(id) FROM versions", -1, &largest, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(largest), SQLITE_ROW);
        const std::string last = std::to_string(sqlite3_column_int64(largest, 0));
        sqlite3_finalize(largest);
        std::string sql =
            std::string("UPDATE versions SET id = -id; UPDATE versions SET id = ") + renumbered;
        for (std::size_t at; (at = sql.find("LAST")) != std::string::npos;)
            sql.replace(at, 4, last);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    const struct
    {
        const char* name;
        // The new number of each version, of its own (-id) and the largest (LAST); run on the
        // file after the changes.
        const char* renumbered;
    } cases[] = {
        {"numbered one after the other", nullptr},
        {"numbered with gaps", "-id * 5 + (-id % 3)"},
        {"numbered up to the largest number", "9223372036854775807 - (LAST + id)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            DrawStore::Opened opened = freshStore();
            ASSERT_TRUE(opened.store) << opened.error;
            DrawStore& store = *opened.store;
            int weeks = base.drawCount();
            for (int step = 0; step < 60; ++step) {
                SCOPED_TRACE("step " + std::to_string(step));
                const unsigned kind = random() % 4;
                if (kind == 0) {
                    const int week = static_cast<int>(random() % static_cast<unsigned>(weeks + 1));
                    ASSERT_EQ(store.saveWeek({week, randomDraw()}), std::nullopt);
                    weeks = std::max(weeks, week + 1);
                } else if (kind == 1) {
                    const int count = 1 + static_cast<int>(random() % 300);
                    const int first = std::max(0, weeks - static_cast<int>(random() % 400));
                    std::vector<StoredWeek> change;
                    for (int week = first; week < first + count; ++week)
                        change.push_back({week, randomDraw()});
                    ASSERT_EQ(store.saveWeeks(change), std::nullopt);
                    weeks = std::max(weeks, first + count);
                } else {
                    kind == 2 ? store.undo(base) : store.redo(base);
                }
                expectSamePlans(store);
            }
        }
        if (!c.renumbered)
            continue;
        renumber(c.renumbered);
        DrawStore::Opened opened = DrawStore::openReadOnly(path.string());
        ASSERT_TRUE(opened.store) << opened.error;
        expectSamePlans(*opened.store);
    }
}

} // namespace
} // namespace lotto
