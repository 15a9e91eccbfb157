/*
 * Checks DrawHistory, which keeps one sequence of weekly draws in three forms: an archive indexed
 * from 0, a ring of 208 slots and a RecentTable of 209 rows whose last row takes a new draw. Tests
 * start from the built-in history or generated draws, save through saveDraw, and compare the
 * result with a copy taken before or with expectFollowsArchive, which derives ring and table from
 * the archive. saveDraw returns nullopt on success and a reason on refusal. The last tests pin the
 * arithmetic between rows and weeks and the period tables.
 */
#include "data/draw_csv.h"
#include "data/draw_history.h"
#include "support/draw_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lotto {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr int ringSize = DrawHistory::ringSize;
constexpr int newDrawRow = DrawHistory::newDrawRow;

// Every place where two histories differ, named the way the tests expect them ("archive 355",
// "slot 148", "row 208"), so a save that touches one cell too many shows which.
std::vector<std::string> differences(const DrawHistory& before, const DrawHistory& after)
{
    // Entries come in a fixed order: counters, archive, slots, rows. The correction test matches
    // its expected lists in that order, so the loops cannot be swapped freely.
    std::vector<std::string> found;
    if (before.drawCount() != after.drawCount())
        found.push_back("drawCount");
    if (before.head() != after.head())
        found.push_back("head");
    if (before.wrapCount() != after.wrapCount())
        found.push_back("wrapCount");
    // Compares only the indexes both archives have, so drawAt stays in range; a draw added at the
    // end shows up as "drawCount".
    for (int i = 0; i < std::min(before.drawCount(), after.drawCount()); ++i)
        if (before.drawAt(i) != after.drawAt(i))
            found.push_back("archive " + std::to_string(i));
    for (int slot = 1; slot <= ringSize; ++slot)
        if (before.ringSlot(slot) != after.ringSlot(slot))
            found.push_back("slot " + std::to_string(slot));
    for (int row = 1; row <= newDrawRow; ++row)
        if (before.recentRow(row) != after.recentRow(row))
            found.push_back("row " + std::to_string(row));
    return found;
}

// The ring holds the latest 208 draws where their draw numbers put them, the RecentTable shows
// them oldest first with the unfilled rows empty, and the counters agree with the archive.
void expectFollowsArchive(const DrawHistory& history)
{
    const int count = history.drawCount();
    // The sum alone would also accept 208 draws as head 0 after one wrap;
    // CountersFollowTheDrawCount settles that it is head 208 with no wrap.
    EXPECT_EQ(count, history.wrapCount() * ringSize + history.head());
    // n counts draws from 1, so its archive index is n - 1. With 356 draws it runs from 149 to
    // 356: draw 208 belongs in slot 208, draw 209 in slot 1 and draw 356 in slot 355 % 208 + 1 =
    // 148. With no draws the loop does not run.
    for (int n = std::max(1, count - ringSize + 1); n <= count; ++n)
        EXPECT_EQ(history.ringSlot((n - 1) % ringSize + 1), history.drawAt(n - 1)) << "draw " << n;
    for (int row = 1; row <= ringSize; ++row) {
        // With 356 draws row 1 is index 356 - 209 + 1 = 148. With 5 draws row 204 is index 0, and
        // the rows above it give negative indexes and must be empty.
        const int index = count - newDrawRow + row;
        EXPECT_EQ(history.recentRow(row), index >= 0 ? history.drawAt(index) : Draw{})
            << "row " << row;
    }
    EXPECT_EQ(history.recentRow(newDrawRow), Draw{});
}

DrawHistory rebuilt(DrawHistory history)
{
    history.rebuildRecentTable();
    return history;
}

// The wrap test relies on a shorter sequence being the start of a longer one: generatedDraws(420)
// has to begin with the 410 draws loaded here.
DrawHistory generatedHistory(int count)
{
    return rebuilt(DrawHistory(generatedDraws(count)));
}

// Valid for saveDraw, with 48 as the highest number allowed. It must also differ from each draw it
// replaces in the correction cases, or differences would find no change there.
const Draw someDraw = makeDraw({3, 9, 17, 22, 40, 48});

TEST(BuiltInHistory, HoldsTheQuotedDraws)
{
    const DrawHistory history = rebuilt(builtInHistory());
    EXPECT_EQ(history.drawCount(), 356);
    EXPECT_EQ(history.head(), 148);
    EXPECT_EQ(history.wrapCount(), 1);

    // The draw at index 227 has 36 before 33: the archive keeps numbers in the order given,
    // unsorted.
    const struct
    {
        int index;
        Draw draw;
    } archive[] = {
        {0, makeDraw({12, 15, 19, 24, 28, 30})},   {1, makeDraw({2, 3, 4, 12, 34, 42})},
        {227, makeDraw({5, 11, 12, 36, 33, 42})},  {354, makeDraw({3, 13, 14, 32, 41, 45})},
        {355, makeDraw({10, 16, 27, 30, 37, 47})},
    };
    for (const auto& [index, draw] : archive)
        EXPECT_EQ(history.drawAt(index), draw) << "index " << index;

    // In this history a row shows index 147 + row: row 26 is the empty week at index 173 and row
    // 80 is index 227. Rows 60 and 61 are indexes 207 and 208, where the ring goes from slot 208
    // back to slot 1.
    const struct
    {
        int row;
        Draw draw;
    } table[] = {
        {1, makeDraw({2, 8, 12, 15, 25, 33})},
        {26, Draw{}},
        {60, makeDraw({13, 15, 19, 25, 33, 41})},
        {61, makeDraw({18, 19, 21, 23, 26, 31})},
        {80, makeDraw({5, 11, 12, 36, 33, 42})},
        {208, makeDraw({10, 16, 27, 30, 37, 47})},
        {209, Draw{}},
    };
    for (const auto& [row, draw] : table)
        EXPECT_EQ(history.recentRow(row), draw) << "row " << row;

    // The ring's seam: the latest draw in slot 148, the oldest of the 208 right after it.
    EXPECT_EQ(history.ringSlot(148), history.drawAt(355));
    // The second fill has reached only slot 148, so slot 149 still holds draw 149 of the first
    // fill.
    EXPECT_EQ(history.ringSlot(149), history.drawAt(148));
    EXPECT_EQ(history.ringSlot(208), history.drawAt(207));
    EXPECT_EQ(history.ringSlot(1), history.drawAt(208));
    expectFollowsArchive(history);
}

// The program starts from the constant table; the history file it was made from must read, week
// after week from the first draw, as exactly the same draws.
TEST(BuiltInHistory, ConstantTableIsTheHistoryFileAsRead)
{
    const CsvReadResult read = readDrawCsv(builtInDrawCsv());
    ASSERT_TRUE(read.ok()) << read.error;
    const std::span<const Draw> table = builtInDraws();
    // std::span has no equality operator, so the table is copied into a vector to compare.
    EXPECT_EQ(std::vector<Draw>(table.begin(), table.end()), read.draws);
}

TEST(BuiltInHistory, EmptyWeeksAndUnorderedDrawsAreExactlyTheKnownOnes)
{
    const DrawHistory history = builtInHistory();
    std::vector<int> empty, unordered;
    for (int i = 0; i < history.drawCount(); ++i) {
        const Draw& draw = history.drawAt(i);
        // is_sorted accepts equal neighbours, so a repeated number would not be listed as
        // unordered, only a number followed by a smaller one.
        if (draw.isEmpty())
            empty.push_back(i);
        else if (!std::is_sorted(draw.numbers.begin(), draw.numbers.end()))
            unordered.push_back(i);
    }
    EXPECT_THAT(empty, ElementsAre(34, 173));
    EXPECT_THAT(unordered,
                ElementsAre(20, 21, 23, 24, 25, 26, 28, 33, 36, 41, 45, 49, 51, 129, 135, 227));
}

TEST(DrawHistory, CountersFollowTheDrawCount)
{
    const struct
    {
        // head is 0 only with no draws and otherwise runs from 1 to 208, so wrapCount rises with
        // the draw after a full ring: 416 is 1 * 208 + 208, and 417 is 2 * 208 + 1.
        int drawCount, head, wrapCount;
    } cases[] = {
        {0, 0, 0},   {1, 1, 0},     {5, 5, 0},     {207, 207, 0}, {208, 208, 0},
        {209, 1, 1}, {356, 148, 1}, {416, 208, 1}, {417, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("drawCount " + std::to_string(c.drawCount));
        const DrawHistory history = generatedHistory(c.drawCount);
        EXPECT_EQ(history.drawCount(), c.drawCount);
        EXPECT_EQ(history.head(), c.head);
        EXPECT_EQ(history.wrapCount(), c.wrapCount);
        expectFollowsArchive(history);
    }
}

TEST(DrawHistory, NewDrawOnTheBuiltInHistoryShiftsTheTableUpByOneRow)
{
    DrawHistory history = rebuilt(builtInHistory());
    const DrawHistory before = history;

    ASSERT_EQ(history.saveDraw(newDrawRow, someDraw), std::nullopt);

    EXPECT_EQ(history.drawCount(), 357);
    EXPECT_EQ(history.head(), 149);
    EXPECT_EQ(history.wrapCount(), 1);
    EXPECT_EQ(history.drawAt(356), someDraw);
    // Draw 357 goes to slot 356 % 208 + 1 = 149, over the oldest draw in the ring. That draw,
    // index 148, also leaves row 1 of the table but stays in the archive.
    EXPECT_EQ(history.ringSlot(149), someDraw);
    for (int row = 1; row < ringSize; ++row)
        EXPECT_EQ(history.recentRow(row), before.recentRow(row + 1)) << "row " << row;
    EXPECT_EQ(history.recentRow(ringSize), someDraw);
    EXPECT_EQ(history.recentRow(newDrawRow), Draw{});
}

TEST(DrawHistory, NewDrawsWrapTheRingAndKeepItFollowingTheArchive)
{
    // 410 draws: head 202 of the second fill, so ten new draws cross slot 208 into a third.
    DrawHistory history = generatedHistory(410);
    // Index i is draw number i + 1, so the loop saves draws 411 to 420.
    const std::vector<Draw> newDraws = generatedDraws(420);
    std::vector<std::pair<int, int>> headAndWrap;
    for (int i = 410; i < 420; ++i) {
        ASSERT_EQ(history.saveDraw(newDrawRow, newDraws[static_cast<std::size_t>(i)]),
                  std::nullopt);
        headAndWrap.emplace_back(history.head(), history.wrapCount());
        SCOPED_TRACE("after draw " + std::to_string(i + 1));
        expectFollowsArchive(history);
    }
    // Draw 416 fills slot 208 with wrapCount still 1; draw 417 takes slot 1 and raises it to 2.
    EXPECT_THAT(headAndWrap, ElementsAreArray(std::vector<std::pair<int, int>>{{203, 1},
                                                                               {204, 1},
                                                                               {205, 1},
                                                                               {206, 1},
                                                                               {207, 1},
                                                                               {208, 1},
                                                                               {1, 2},
                                                                               {2, 2},
                                                                               {3, 2},
                                                                               {4, 2}}));
    // Saving draw by draw leaves the same store as loading the whole archive at once.
    EXPECT_THAT(differences(generatedHistory(420), history), IsEmpty());
}

TEST(DrawHistory, NewDrawOnAnEmptyHistoryStartsTheRing)
{
    DrawHistory history = rebuilt(DrawHistory());
    // The first draw has to enter through row 209, as row 208 is refused while it holds no draw.
    // It lands at index 0, slot 1 and row 208.
    ASSERT_EQ(history.saveDraw(newDrawRow, someDraw), std::nullopt);
    EXPECT_EQ(history.drawCount(), 1);
    EXPECT_EQ(history.head(), 1);
    EXPECT_EQ(history.wrapCount(), 0);
    EXPECT_EQ(history.drawAt(0), someDraw);
    expectFollowsArchive(history);
}

TEST(DrawHistory, CorrectionTouchesOnlyItsArchiveEntryRingSlotAndRow)
{
    // The index is drawCount - 209 + row and the slot is index % 208 + 1. Row 60 of 356 draws is
    // index 207 in slot 208, row 61 is index 208 in slot 1, and row 204 of 5 draws is index 0.
    const struct
    {
        const char* name;
        int drawCount;
        int row;
        // The complete result of differences, so a changed counter or neighbouring cell fails the
        // case.
        std::vector<std::string> changed;
    } cases[] = {
        {"oldest row", 356, 1, {"archive 148", "slot 149", "row 1"}},
        {"row in slot 208", 356, 60, {"archive 207", "slot 208", "row 60"}},
        {"row in slot 1", 356, 61, {"archive 208", "slot 1", "row 61"}},
        {"latest row", 356, 208, {"archive 355", "slot 148", "row 208"}},
        {"first draw of a short history", 5, 204, {"archive 0", "slot 1", "row 204"}},
        {"latest draw of a short history", 5, 208, {"archive 4", "slot 5", "row 208"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawHistory history =
            c.drawCount == 356 ? rebuilt(builtInHistory()) : generatedHistory(c.drawCount);
        const DrawHistory before = history;
        ASSERT_EQ(history.saveDraw(c.row, someDraw), std::nullopt);
        EXPECT_THAT(differences(before, history), ElementsAreArray(c.changed));
        EXPECT_EQ(history.recentRow(c.row), someDraw);
        expectFollowsArchive(history);
    }
}

TEST(DrawHistory, RefusedSaveChangesNothing)
{
    const DrawHistory builtIn = rebuilt(builtInHistory());
    const DrawHistory shortHistory = generatedHistory(5);
    const DrawHistory emptyHistory = generatedHistory(0);
    const Draw valid = someDraw;
    // Each reason is a piece of the expected text, which tells the rules apart: 3, 9, 9 fails as
    // not "different", 22 before 17 as not "ascending". Row 203 of 5 draws would be index -1, as
    // would row 208 of an empty history.
    const struct
    {
        const char* name;
        const DrawHistory& history;
        int row;
        Draw numbers;
        const char* reason;
    } cases[] = {
        {"row 0", builtIn, 0, valid, "row 0"},
        {"negative row", builtIn, -1, valid, "row -1"},
        {"row past the new draw row", builtIn, 210, valid, "row 210"},
        {"descending numbers", builtIn, 208, makeDraw({48, 40, 22, 17, 9, 3}), "ascending"},
        {"one pair out of order", builtIn, 209, makeDraw({3, 9, 22, 17, 40, 48}), "ascending"},
        {"repeated number", builtIn, 208, makeDraw({3, 9, 9, 22, 40, 48}), "different"},
        {"number 0", builtIn, 209, makeDraw({0, 9, 17, 22, 40, 48}), "from 1 to 48"},
        {"number 49", builtIn, 1, makeDraw({3, 9, 17, 22, 40, 49}), "from 1 to 48"},
        {"empty draw", builtIn, 209, Draw{}, "six different numbers"},
        {"row above a short history", shortHistory, 203, valid, "holds no draw"},
        {"top row of a short history", shortHistory, 1, valid, "holds no draw"},
        {"correction in an empty history", emptyHistory, 208, valid, "holds no draw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawHistory history = c.history;
        const std::optional<std::string> refusal = history.saveDraw(c.row, c.numbers);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_THAT(*refusal, HasSubstr(c.reason));
        EXPECT_THAT(differences(c.history, history), IsEmpty());
    }
}

TEST(DrawHistory, GrowsUpToTheLastDatableWeekAndNoFurther)
{
    const int maximum = DrawHistory::maximumDrawCount();
    EXPECT_EQ(maximum, 4681);
    // One draw short of the limit, so the next save is the last that fits and fills index 4680.
    DrawHistory history = generatedHistory(maximum - 1);
    ASSERT_EQ(history.saveDraw(newDrawRow, someDraw), std::nullopt);
    EXPECT_EQ(history.drawCount(), maximum);
    expectFollowsArchive(history);

    const DrawHistory full = history;
    const std::optional<std::string> refusal = history.saveDraw(newDrawRow, someDraw);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_THAT(*refusal, HasSubstr("full"));
    EXPECT_THAT(differences(full, history), IsEmpty());
    // A full history still takes corrections.
    EXPECT_EQ(history.saveDraw(208, makeDraw({1, 2, 3, 4, 5, 6})), std::nullopt);

    // The constructor throws for an archive that is too long, where saveDraw returns a text.
    EXPECT_THROW(DrawHistory(generatedDraws(maximum + 1)), std::length_error);
}

TEST(DrawHistory, RowsAndWeeksOfTheRecentTable)
{
    // week is drawCount - 209 + row without clamping: row 209 gives the week after the last draw,
    // even in a full history, and row 198 of 10 draws gives -1. rowOfWeek is the exact inverse.
    const struct
    {
        int drawCount;
        int row;
        int week;
    } cases[] = {
        {356, 1, 148}, {356, 26, 173},  {356, 208, 355}, {356, 209, 356},
        {208, 1, 0},   {208, 209, 208}, {10, 208, 9},    {10, 200, 1},
        {10, 199, 0},  {10, 198, -1},   {0, 209, 0},     {4681, 209, 4681},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.drawCount) + " draws, row " + std::to_string(c.row));
        EXPECT_EQ(DrawHistory::weekOfRow(c.drawCount, c.row), c.week);
        EXPECT_EQ(DrawHistory::rowOfWeek(c.drawCount, c.week), c.row);
    }
    // The rows the RecentTable holds are the archive's draws of those weeks.
    DrawHistory history = builtInHistory();
    history.rebuildRecentTable();
    // 356 draws fill all 208 rows, so each weekOfRow is a valid index for drawAt.
    for (int row = 1; row <= DrawHistory::ringSize; ++row) {
        ASSERT_EQ(history.recentRow(row), history.drawAt(history.weekOfRow(row))) << row;
        ASSERT_EQ(history.rowOfWeek(history.weekOfRow(row)), row);
    }
}

TEST(DrawHistory, PeriodTables)
{
    // Each period ends at row 208, so first row plus length is 209: 105 + 104, 196 + 13, and 209 +
    // 0 for the empty sixth. Each divisor is half a period's length rounded down, so 13 gives 6.
    const int firstRows[] = {1, 105, 157, 183, 196, 209};
    const int lengths[] = {208, 104, 52, 26, 13, 0};
    const int divisors[] = {104, 52, 26, 13, 6};
    for (int p = 1; p <= 6; ++p) {
        EXPECT_EQ(DrawHistory::periodFirstRow(p), firstRows[p - 1]) << "period " << p;
        EXPECT_EQ(DrawHistory::periodLength(p), lengths[p - 1]) << "period " << p;
    }
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(DrawHistory::overdueDivisor(k), divisors[k - 1]) << "block " << k;
    // Periods count from 1 to 6 and overdue blocks from 1 to 5; the nearest values outside must
    // throw.
    for (int bad : {0, 7})
        EXPECT_THROW(DrawHistory::periodFirstRow(bad), std::out_of_range);
    for (int bad : {0, 7})
        EXPECT_THROW(DrawHistory::periodLength(bad), std::out_of_range);
    for (int bad : {0, 6})
        EXPECT_THROW(DrawHistory::overdueDivisor(bad), std::out_of_range);
}

} // namespace
} // namespace lotto
