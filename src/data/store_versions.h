#pragma once

#include "draw.h"
#include "draw_history.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lotto {

// One week of the store: the archive index of its Saturday and the numbers saved for it.
struct StoredWeek
{
    int week = 0;
    Draw draw;

    bool operator==(const StoredWeek&) const = default;
};

// Why `draw` may not be kept in the store, or nothing when it may. The one rule for every draw
// that goes into the store or comes out of it: six different numbers from 1 to 48, in any order,
// or six zeros for a week without a draw.
std::optional<std::string> storedDrawProblem(const Draw& draw);
// The same rule over the six values as read, before they are known to fit a Draw.
std::optional<std::string>
storedNumbersProblem(const std::array<long long, numbersPerDraw>& numbers);

// The rule itself, for the readers that word its faults their own way (a history file's line):
// what is wrong with six numbers, looked at in order. A number is out of range outside 0..48,
// repeated when it is not 0 and an earlier one is the same; and six numbers with some zeros,
// but not six, are partly empty. The first fault found is the one told.
struct DrawFault
{
    enum class Kind
    {
        none,
        outOfRange,
        repeated,
        partlyEmpty,
    };
    Kind kind = Kind::none;
    long long number = 0; // the number out of range or repeated
};
using DrawNumbers = std::array<long long, numbersPerDraw>;
// The fault of the number at `index`, given those before it.
DrawFault numberFault(const DrawNumbers& numbers, std::size_t index);
// The fault of all six: the first number's, or else the draw's.
DrawFault drawFault(const DrawNumbers& numbers);

// Why `week` may not be kept in the store, or nothing when it may: it must be a week the
// calendar can date (index * 7 + 5 <= 32767).
std::optional<std::string> storedWeekProblem(int week);

// What became of an operation on the store, for callers that act on the kind of failure: a
// busy store or a full disk is sound and worth trying again later; an untrusted one is never
// written.
enum class StoreStatus
{
    ok,
    // Another process holds the file for longer than an operation waits.
    busy,
    // The disk (or the user's quota) has no room for the file or its journal.
    diskFull,
    // The file is not a store this program trusts: foreign, damaged, newer or impossible.
    untrusted,
    // Any other failure: the file or its folder cannot be reached or written, and the like.
    failed,
};
// The words for a status that has one fixed reason ("the disk is full"); empty for the others,
// whose reasons differ case by case.
const char* storeStatusText(StoreStatus status);

// The one form of the store's answers: why it could not do what was asked, in words for the
// user, and the kind of that failure; empty when it did. Each answer that carries a value (the
// weeks read, the versions, an opened store, an undo's plan) holds it beside this.
struct StoreAnswer
{
    std::string error;
    StoreStatus status = StoreStatus::ok;
    bool ok() const { return error.empty(); }
};

// How a version of a week came into the store.
enum class VersionSource
{
    entry,  // saved in the entry window
    import, // brought in from a file
    undo,   // an undo: takes a change back
    add,    // saved by the add command
    older,  // kept from a store of the first schema, which did not record versions
    redo,   // a redo: puts back a change an undo took back
};
const char* versionSourceText(VersionSource source);

// The order in which a draw's numbers go into the store, by where the draw came from. A typed
// draw (the entry window, the add command) is kept in ascending order, the order the entry window
// shows. A draw read from a history file (an import) is kept in the file's order, the order in
// which its numbers were recorded, so that an export and an import give back what they took:
// 16 built-in draws are kept in another order. What the store holds is never reordered, and
// whether two draws are the same is a question of their sets, not of their order.
Draw storedOrder(Draw draw, VersionSource source);

// One saved version of a week. The store keeps every version; the week's numbers are those of
// its latest one.
struct StoredVersion
{
    std::int64_t id = 0; // grows with every version
    int week = 0;
    // Nothing when the version takes the week's saved numbers back: the week shows its built-in
    // draw again, or, beyond the built-in weeks, is no longer in the history.
    std::optional<Draw> draw;
    // Seconds since 1970-01-01 UTC; nothing for versions kept from a store of the first schema.
    std::optional<std::int64_t> savedAt;
    VersionSource source = VersionSource::entry;
    // The change the version belongs to: what one action saved (one save in the entry window,
    // one add, one import, one undo or redo). Numbers grow with every change.
    std::int64_t change = 0;
    // For a version of an undo, the change it takes back; of a redo, the change it puts back.
    std::optional<std::int64_t> target;

    bool operator==(const StoredVersion&) const = default;
};

// Where the changes stand after a list of versions (oldest first). A save of any kind is done
// when it is made and ends every redo; an undo takes back the latest change that is done, and a
// redo puts back the change the latest undo took back. A store from before changes were
// recorded holds one change per version, each a save (its undos among them).
struct ChangeStacks
{
    // The changes in effect, latest last: the next undo takes back the last one.
    std::vector<std::int64_t> done;
    // The changes taken back that a redo can put back, the next one last.
    std::vector<std::int64_t> undone;
    // Why the versions do not make a sequence of changes (an undo of a change that is not the
    // latest, say); empty when they do.
    std::string error;
};
ChangeStacks walkChanges(std::span<const StoredVersion> versions);

// A version as a list of changes shows it: with what the week held before it.
struct VersionChange
{
    enum class Replaced
    {
        newWeek,      // the week was not in the history before
        builtIn,      // the week held its built-in draw, `replacedDraw`
        savedVersion, // the week held an earlier saved version's numbers, `replacedDraw`
    };
    StoredVersion version;
    Replaced replaced = Replaced::newWeek;
    Draw replacedDraw;
    // The version's change is taken back now (by an undo that no redo has reversed).
    bool takenBack = false;
};

// What an undo or a redo does, or would do: the change it takes back or puts back, and what
// becomes of each week of that change.
struct UndoPlan : StoreAnswer
{
    enum class Kind
    {
        restore,    // the week gets saved numbers back (`after`)
        toBuiltIn,  // the week shows its built-in draw again
        removeWeek, // the week, not a built-in one, goes from the end of the history
    };
    struct Step
    {
        Kind kind = Kind::restore;
        int week = 0;
        Draw before; // what the week shows now (six zeros when it is not in the history)
        Draw after;  // what it shows afterwards (six zeros when it is removed)
        // The week is not in the history now, and comes back.
        bool weekComesBack = false;
        // The numbers of the version that is written: nothing takes the saved ones back.
        std::optional<Draw> written;

        bool operator==(const Step&) const = default;
    };
    bool redo = false;
    // There is no change to take up: nothing saved, every change taken back, or nothing to redo.
    bool nothingToDo = false;
    // The change taken back or put back, and how it came in.
    std::int64_t change = 0;
    VersionSource source = VersionSource::entry;
    // In the order of the change's versions.
    std::vector<Step> steps;
    // The error is empty when the undo or redo can be done; otherwise it says why not.
};
// "restored the draw of Saturday March  1, 1997 to 2 7 19 23 31 44 (it was 2 7 20 23 31 44)",
// "would remove ..." when `done` is false: one step's line.
std::string undoText(const UndoPlan::Step& step, bool done);
// Every step's line, each ending in a newline; a change of more than one week is first named:
// "took back the import of 2 weeks (change 3):".
std::string undoText(const UndoPlan& plan, bool done);

// The weeks a list of versions (oldest first) leaves: the latest version of each week that
// holds numbers, in week order.
std::vector<StoredWeek> latestWeeks(std::span<const StoredVersion> versions);

// The change an undo (with `redo`, a redo) takes up next, over the first version of each change
// oldest first (every version will do): a plan that names it, or says why there is none.
UndoPlan chosenChange(std::span<const StoredVersion> heads, bool redo);

// What planning an undo or a redo needs of the store once its change is chosen.
struct ChangeReading
{
    // The change's own versions, in order.
    std::vector<StoredVersion> versions;
    // For each of them, its week's latest saved numbers now, and before the change: nothing
    // when there were none (the week shows its built-in draw, or is not in the history).
    std::vector<std::optional<Draw>> savedNow;
    std::vector<std::optional<Draw>> savedBefore;
    // The weeks after the built-in ones that hold saved numbers now, in order.
    std::vector<StoredWeek> laterWeeks;
};
// What `versions` (every version, oldest first) say of `change`, over `base`.
ChangeReading readingOf(std::span<const StoredVersion> versions, std::int64_t change,
                        const DrawHistory& base);
// The plan for the change `chosen` names, from what was read of it: an undo returns each of its
// weeks to what it held before the change, a redo to what the change made it. The plan says why
// not when the history would no longer be whole afterwards.
UndoPlan planChange(UndoPlan chosen, const ChangeReading& reading, const DrawHistory& base);

// The same over every version (oldest first), for an undo and a redo.
UndoPlan planUndoOf(std::span<const StoredVersion> versions, const DrawHistory& base);
UndoPlan planRedoOf(std::span<const StoredVersion> versions, const DrawHistory& base);
// The versions a plan writes, saved at `savedAt` (the store numbers them and their change).
std::vector<StoredVersion> versionsOfPlan(const UndoPlan& plan, std::int64_t savedAt);

// Applies stored weeks (in ascending order) over `history`: weeks the history knows are
// corrections, and the weeks after its last one must follow it in order without a gap. Returns
// the reason and leaves `history` as it was when the weeks do not fit. The RecentTable is
// rebuilt.
std::optional<std::string> applyStoredWeeks(DrawHistory& history,
                                            std::span<const StoredWeek> weeks);

} // namespace lotto
