#pragma once

#include "data/draw.h"
#include "view_description.h"

#include <array>
#include <string>

namespace lotto {

// The six numbers being entered, slots 1..6 at indices 0..5; 0 is an empty slot.
using EntrySlots = std::array<int, numbersPerDraw>;

// The cell of a number in the entry grid: numbers run down the seven columns, seven to a column,
// so the cell in column 6, row 6 stays empty.
struct GridCell
{
    int column = 0; // 0..6
    int row = 0;    // 0..6
    bool operator==(const GridCell&) const = default;
};

constexpr GridCell gridCellOf(int number)
{
    return {(number - 1) / 7, (number - 1) % 7};
}

// Whether a click at client (x, y) lies over the grid, so that the entry area is refreshed.
constexpr bool clickReachesGrid(int x, int y)
{
    return x > 42 && x < 324 && y > 142 && y < 411;
}

// The number whose cell takes a click at (x, y), or 0. The hit areas touch: column c takes
// 38 + 41c <= x <= 78 + 41c and row r takes 140 + 39r <= y <= 178 + 39r.
int numberAtClick(int x, int y);

// What a click on `number` did to the slots.
struct EntryChange
{
    bool dropped = false; // the number was in a slot and is now out of it
    bool picked = false;  // the number went into an empty slot
};

// Drops `number` from the first slot holding it or, when none does, puts it in the first empty
// slot (a full entry takes nothing); then sorts the slots. `number` 0 changes nothing.
EntryChange dropOrPick(EntrySlots& slots, int number);

// Ascending order, empty slots first, by exchanging slots i < j whenever slot i > slot j.
void exchangeSort(EntrySlots& slots);

// Complete: no slot is empty.
bool isCompleteEntry(const EntrySlots& slots);

// The text of a slot in its entry box: " 23 ", "  7 ", "  0 ".
std::string slotText(int number);

EntrySlots slotsOf(const Draw& draw);
Draw drawOf(const EntrySlots& slots);

// The draw entry window's own part for a screen reader: the numbers entered so far and whether
// they can be saved.
ViewDescription describeEntry(const DrawHistory& history, const SessionState& session,
                              const EntrySlots& slots);

} // namespace lotto
