#include "core/draw_entry_analysis.h"

#include <gtest/gtest.h>

namespace lotto {
namespace {

TEST(DrawEntryAnalysisTest, HitAreasTouchAndEndAtTheGrid)
{
    struct Case
    {
        int x;
        int y;
        int number;
    };
    const Case cases[] = {
        {43, 143, 1},   // the first cell's top left corner of the click area
        {78, 178, 1},   // the last pixel of column 0, row 0
        {79, 178, 8},   // column 1 starts where column 0 ends: between two drawn frames
        {78, 179, 2},   // and so does row 1
        {323, 143, 43}, // x = 323 still hits column 6
        {323, 360, 48}, // column 6, row 5
        {300, 410, 0},  // column 6, row 6: the empty cell
        {200, 420, 0},  // below the grid
        {330, 200, 0},  // right of the grid
        {1000, 0, 0},   // where a repaint leaves the click
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberAtClick(c.x, c.y), c.number) << c.x << "," << c.y;

    EXPECT_TRUE(clickReachesGrid(43, 143));
    EXPECT_TRUE(clickReachesGrid(323, 410));
    EXPECT_FALSE(clickReachesGrid(42, 200));
    EXPECT_FALSE(clickReachesGrid(324, 200));
    EXPECT_FALSE(clickReachesGrid(200, 142));
    EXPECT_FALSE(clickReachesGrid(200, 411));
    EXPECT_EQ(gridCellOf(1), (GridCell{0, 0}));
    EXPECT_EQ(gridCellOf(14), (GridCell{1, 6}));
    EXPECT_EQ(gridCellOf(48), (GridCell{6, 5}));
}

TEST(DrawEntryAnalysisTest, DropPickAndSort)
{
    struct Case
    {
        const char* name;
        EntrySlots before;
        int number;
        EntrySlots after;
        bool dropped;
        bool picked;
    };
    const Case cases[] = {
        {"pick into an empty entry", {0, 0, 0, 0, 0, 0}, 17, {0, 0, 0, 0, 0, 17}, false, true},
        {"48 goes last after sorting", {0, 0, 3, 5, 7, 9}, 48, {0, 3, 5, 7, 9, 48}, false, true},
        {"pick goes into the first empty slot and is sorted in",
         {0, 0, 10, 20, 30, 40},
         15,
         {0, 10, 15, 20, 30, 40},
         false,
         true},
        {"drop moves the empty slot to the front",
         {5, 11, 12, 33, 36, 42},
         33,
         {0, 5, 11, 12, 36, 42},
         true,
         false},
        {"a seventh number goes nowhere but the stored order is sorted",
         {5, 11, 12, 36, 33, 42},
         1,
         {5, 11, 12, 33, 36, 42},
         false,
         false},
        {"a click on no number changes nothing, not even the order",
         {5, 11, 12, 36, 33, 42},
         0,
         {5, 11, 12, 36, 33, 42},
         false,
         false},
    };
    for (const Case& c : cases) {
        EntrySlots slots = c.before;
        const EntryChange change = dropOrPick(slots, c.number);
        EXPECT_EQ(slots, c.after) << c.name;
        EXPECT_EQ(change.dropped, c.dropped) << c.name;
        EXPECT_EQ(change.picked, c.picked) << c.name;
    }

    // Dropping and picking again lands in the same place.
    EntrySlots slots{3, 8, 21, 22, 40, 41};
    dropOrPick(slots, 21);
    dropOrPick(slots, 21);
    EXPECT_EQ(slots, (EntrySlots{3, 8, 21, 22, 40, 41}));
}

TEST(DrawEntryAnalysisTest, CompletenessAndSlotTexts)
{
    EXPECT_TRUE(isCompleteEntry({1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(isCompleteEntry({0, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(isCompleteEntry({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slotText(23), " 23 ");
    EXPECT_EQ(slotText(7), "  7 ");
    EXPECT_EQ(slotText(0), "  0 ");
}

} // namespace
} // namespace lotto
