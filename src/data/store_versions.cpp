/*
 * Checks saved draws and weeks, and plans an undo or a redo from the list of saved versions
 * without touching a file. The versions are replayed to find which change is next, the weeks of
 * that change are read with their numbers before it and now, and the resulting steps are tried on
 * a copy of the history. A plan that passes becomes new versions to be added, so older ones are
 * never altered here. The replay relies on versions in the order of saving, with those of one
 * change side by side.
 */
#include "store_versions.h"

#include "draw_calendar.h"
#include "message_text.h"

#include <algorithm>

namespace lotto {

// Compares only with the numbers before `index`, so of two equal numbers the second gets the
// fault: in 5 9 5 the first 5 passes and the last is reported as repeated. Zero is an empty place
// and may occur more than once.
DrawFault numberFault(const DrawNumbers& numbers, std::size_t index)
{
    const long long n = numbers[index];
    if (n < 0 || n > highestNumber)
        return {DrawFault::Kind::outOfRange, n};
    for (std::size_t earlier = 0; n != 0 && earlier < index; ++earlier)
        if (numbers[earlier] == n)
            return {DrawFault::Kind::repeated, n};
    return {};
}

DrawFault drawFault(const DrawNumbers& numbers)
{
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (const DrawFault fault = numberFault(numbers, i); fault.kind != DrawFault::Kind::none)
            return fault;
    // Reached only when each number passes by itself, so a number out of range or repeated is
    // reported before missing ones. Three numbers and three zeros are partly empty; six zeros
    // pass.
    const auto zeros = std::count(numbers.begin(), numbers.end(), 0LL);
    if (zeros != 0 && zeros != numbersPerDraw)
        return {DrawFault::Kind::partlyEmpty, 0};
    return {};
}

std::optional<std::string> storedNumbersProblem(const DrawNumbers& numbers)
{
    std::string text;
    for (long long n : numbers)
        text += (text.empty() ? "" : " ") + std::to_string(n);
    // Six zeros keep a week without a draw, as the history holds such weeks.
    const DrawFault fault = drawFault(numbers);
    switch (fault.kind) {
    case DrawFault::Kind::none:
        return std::nullopt;
    case DrawFault::Kind::repeated:
        return "the numbers " + text + " repeat " + std::to_string(fault.number);
    case DrawFault::Kind::outOfRange:
    case DrawFault::Kind::partlyEmpty:
        // Both kinds share one sentence: a zero among other numbers also lies outside 1 to 48.
        break;
    }
    return "the numbers " + text + " are not all from 1 to 48";
}

std::optional<std::string> storedDrawProblem(const Draw& draw)
{
    std::array<long long, numbersPerDraw> numbers{};
    std::copy(draw.numbers.begin(), draw.numbers.end(), numbers.begin());
    return storedNumbersProblem(numbers);
}

std::optional<std::string> storedWeekProblem(int week)
{
    if (week < 0)
        return "week " + std::to_string(week) + " lies before May 5, 1990";
    if (week > DrawCalendar::lastCalendarIndex())
        return "week " + std::to_string(week) + " lies after " +
               DrawCalendar::drawDateText(DrawCalendar::lastCalendarIndex()) +
               ", the last date the calendar can show";
    return std::nullopt;
}

const char* storeStatusText(StoreStatus status)
{
    switch (status) {
    case StoreStatus::busy:
        return "the file is in use by another program";
    case StoreStatus::diskFull:
        return "the disk is full";
    default:
        return "";
    }
}

const char* versionSourceText(VersionSource source)
{
    switch (source) {
    case VersionSource::entry:
        return "entry window";
    case VersionSource::import:
        return "import";
    case VersionSource::undo:
        return "undo";
    case VersionSource::add:
        return "add command";
    case VersionSource::older:
        return "older store";
    case VersionSource::redo:
        return "redo";
    }
    return "";
}

// Sorts only numbers that come from an entry or an add: 12 5 40 1 33 7 becomes 1 5 7 12 33 40. The
// other sources keep their order, so that an undo or a redo puts numbers back exactly as they were
// saved.
Draw storedOrder(Draw draw, VersionSource source)
{
    switch (source) {
    case VersionSource::entry:
    case VersionSource::add:
        std::sort(draw.numbers.begin(), draw.numbers.end());
        break;
    case VersionSource::import:
    case VersionSource::undo:
    case VersionSource::older:
    case VersionSource::redo:
        break;
    }
    return draw;
}

namespace {

std::string spacedNumbers(const Draw& draw)
{
    return numbersText(draw.numbers, " ");
}

} // namespace

// A later version of a week replaces the earlier one. When the latest has no draw, the week is
// left out, even if an older version had numbers. The result rises by week without duplicates, the
// order applyStoredWeeks() demands. No week may be negative, since it serves as an index.
std::vector<StoredWeek> latestWeeks(std::span<const StoredVersion> versions)
{
    std::vector<const StoredVersion*> latest;
    for (const StoredVersion& version : versions) {
        if (latest.size() <= static_cast<std::size_t>(version.week))
            latest.resize(static_cast<std::size_t>(version.week) + 1, nullptr);
        latest[static_cast<std::size_t>(version.week)] = &version;
    }
    std::vector<StoredWeek> weeks;
    for (const StoredVersion* version : latest)
        if (version && version->draw)
            weeks.push_back({version->week, *version->draw});
    return weeks;
}

// Replays the changes on two stacks. After changes 1 and 2, an undo (change 3, target 2) moves 2
// from `done` to `undone`, and a redo (change 4, target 2) moves it back. The stacks hold the
// targets, so 3 and 4 themselves never enter them and cannot be undone in turn.
ChangeStacks walkChanges(std::span<const StoredVersion> versions)
{
    ChangeStacks stacks;
    std::int64_t current = 0;
    bool started = false;
    for (const StoredVersion& version : versions) {
        // A change of several weeks has several versions, and only its first may move the stacks.
        // `started` keeps a first change numbered 0 from being taken for one already seen.
        if (started && version.change == current)
            continue;
        started = true;
        current = version.change;
        if (!version.target) {
            stacks.done.push_back(current);
            // A fresh change ends the chance to redo what was undone before it.
            stacks.undone.clear();
            continue;
        }
        const bool redo = version.source == VersionSource::redo;
        std::vector<std::int64_t>& from = redo ? stacks.undone : stacks.done;
        std::vector<std::int64_t>& to = redo ? stacks.done : stacks.undone;
        // Only the top of a stack can be taken up. With 1 and 2 done, an undo that names 1 does
        // not fit, and the walk stops there with an error, leaving the stacks half replayed.
        if (from.empty() || from.back() != *version.target) {
            stacks.error = "its change " + std::to_string(current) + " " +
                           (redo ? "puts back" : "takes back") + " change " +
                           std::to_string(*version.target) + ", which is not the one it can";
            return stacks;
        }
        from.pop_back();
        to.push_back(*version.target);
    }
    return stacks;
}

namespace {

// What a week shows over `base` with `saved`, the numbers of its latest version (nothing when it
// has none, or when that version took its saved numbers back); nothing when it is not in the
// history.
std::optional<Draw> shownDraw(const std::optional<Draw>& saved, int week, const DrawHistory& base)
{
    if (saved)
        return saved;
    if (week < base.drawCount())
        return base.drawAt(week);
    return std::nullopt;
}

// Builds one week's step; `written` is what the new version will hold, and nothing there takes the
// saved numbers back. With 100 built-in weeks (0 to 99) and nothing written, week 40 falls back to
// its built-in draw, while week 120 has none and is removed.
UndoPlan::Step stepOf(int week, const std::optional<Draw>& written,
                      const std::optional<Draw>& savedNow, const DrawHistory& base)
{
    UndoPlan::Step step;
    step.week = week;
    step.written = written;
    const std::optional<Draw> before = shownDraw(savedNow, week, base);
    // An empty draw fills in for a week that is not shown now; weekComesBack records this, so that
    // the text of a restore does not quote it as the old numbers.
    step.before = before.value_or(Draw{});
    step.weekComesBack = !before;
    if (written) {
        step.kind = UndoPlan::Kind::restore;
        step.after = *written;
    } else if (week < base.drawCount()) {
        step.kind = UndoPlan::Kind::toBuiltIn;
        step.after = base.drawAt(week);
    } else {
        step.kind = UndoPlan::Kind::removeWeek;
    }
    return step;
}

} // namespace

// Picks the change at the top of the matching stack and leaves the steps to planChange(). One
// version for each change is enough here, since walkChanges() skips the rest.
UndoPlan chosenChange(std::span<const StoredVersion> heads, bool redo)
{
    UndoPlan plan;
    plan.redo = redo;
    const ChangeStacks stacks = walkChanges(heads);
    if (!stacks.error.empty()) {
        plan.error = stacks.error;
        plan.status = StoreStatus::untrusted;
        return plan;
    }
    const std::vector<std::int64_t>& stack = redo ? stacks.undone : stacks.done;
    if (stack.empty()) {
        // An empty stack also sets the error text; this flag tells it apart from versions that do
        // not fit together.
        plan.nothingToDo = true;
        plan.error = redo ? "nothing has been undone since the last change, so there is nothing "
                            "to redo"
                     : heads.empty() ? "nothing has been saved, so there is nothing to undo"
                                     : "every change is taken back already, so there is "
                                       "nothing to undo";
        return plan;
    }
    plan.change = stack.back();
    return plan;
}

// Gathers all that planChange() needs in one pass. savedNow and savedBefore run parallel to
// `versions`, index by index. If change 1 saved week 7 and change 2 saved it again, the reading of
// change 2 has the numbers of change 1 as before and its own as now, unless a later version
// replaced them.
ChangeReading readingOf(std::span<const StoredVersion> versions, std::int64_t change,
                        const DrawHistory& base)
{
    ChangeReading reading;
    // Each week's latest saved numbers as the versions go by: before the change's first
    // version, they are what the week held before it.
    std::vector<std::optional<Draw>> saved;
    std::vector<std::optional<Draw>> before;
    bool reached = false;
    for (const StoredVersion& version : versions) {
        const auto week = static_cast<std::size_t>(version.week);
        if (saved.size() <= week)
            saved.resize(week + 1);
        if (version.change == change) {
            // Copied once, ahead of the change's first version; copying again at its later
            // versions would mix the change's own numbers into the state before it.
            if (!reached)
                before = saved;
            reached = true;
            reading.versions.push_back(version);
        }
        saved[week] = version.draw;
    }
    // Weeks that first appear with this change or after it had nothing saved before, and need an
    // empty place for the lookups below.
    before.resize(saved.size());
    for (const StoredVersion& version : reading.versions) {
        reading.savedNow.push_back(saved[static_cast<std::size_t>(version.week)]);
        reading.savedBefore.push_back(before[static_cast<std::size_t>(version.week)]);
    }
    for (std::size_t week = static_cast<std::size_t>(base.drawCount()); week < saved.size(); ++week)
        if (saved[week])
            reading.laterWeeks.push_back({static_cast<int>(week), *saved[week]});
    return reading;
}

namespace {

// The weeks that decide whether the history is whole once `plan` is done: the weeks of the
// change as the plan leaves them, and the weeks after the built-in ones that hold numbers.
std::vector<StoredWeek> weeksAfter(const ChangeReading& reading, const UndoPlan& plan)
{
    std::vector<std::optional<Draw>> numbers;
    // The reference is good only until the next call, which may resize the vector; both uses
    // assign through it at once.
    const auto at = [&numbers](int week) -> std::optional<Draw>& {
        if (numbers.size() <= static_cast<std::size_t>(week))
            numbers.resize(static_cast<std::size_t>(week) + 1);
        return numbers[static_cast<std::size_t>(week)];
    };
    for (const StoredWeek& week : reading.laterWeeks)
        at(week.week) = week.draw;
    // Applied after the later weeks, so that the plan wins where both name a week. An empty
    // `written` clears a later week and so can open a gap, which applyStoredWeeks() then finds; a
    // built-in week without numbers is left out and keeps its built-in draw.
    for (const UndoPlan::Step& step : plan.steps)
        at(step.week) = step.written;
    std::vector<StoredWeek> weeks;
    for (std::size_t week = 0; week < numbers.size(); ++week)
        if (numbers[week])
            weeks.push_back({static_cast<int>(week), *numbers[week]});
    return weeks;
}

} // namespace

// Fills the chosen plan with one step for each version of the change. A plan that already has an
// error, or a reading without versions, comes back without steps.
UndoPlan planChange(UndoPlan chosen, const ChangeReading& reading, const DrawHistory& base)
{
    UndoPlan plan = std::move(chosen);
    if (!plan.ok() || reading.versions.empty())
        return plan;
    plan.source = reading.versions.front().source;
    for (std::size_t i = 0; i < reading.versions.size(); ++i) {
        const int week = reading.versions[i].week;
        // A redo writes the change's own numbers again; an undo writes what was saved before the
        // change, or nothing when nothing was.
        const std::optional<Draw> written =
            plan.redo ? reading.versions[i].draw : reading.savedBefore[i];
        plan.steps.push_back(stepOf(week, written, reading.savedNow[i], base));
    }
    // The history afterwards must still be whole: a week can only go from its end.
    DrawHistory check = base;
    if (auto problem = applyStoredWeeks(check, weeksAfter(reading, plan))) {
        plan.error = plan.steps.size() == 1
                         ? "the week of " + DrawCalendar::drawDateText(plan.steps[0].week) +
                               " cannot be removed while later weeks follow it"
                         : "change " + std::to_string(plan.change) + " cannot be " +
                               (plan.redo ? "put back: " : "taken back: ") + *problem;
    }
    return plan;
}

namespace {

UndoPlan planChangeOf(std::span<const StoredVersion> versions, const DrawHistory& base, bool redo)
{
    UndoPlan plan = chosenChange(versions, redo);
    if (!plan.ok())
        return plan;
    const ChangeReading reading = readingOf(versions, plan.change, base);
    return planChange(std::move(plan), reading, base);
}

} // namespace

UndoPlan planUndoOf(std::span<const StoredVersion> versions, const DrawHistory& base)
{
    return planChangeOf(versions, base, false);
}

UndoPlan planRedoOf(std::span<const StoredVersion> versions, const DrawHistory& base)
{
    return planChangeOf(versions, base, true);
}

// One version for each step, all with the same time. A step without numbers is kept as a version
// without a draw, since that is what hides the older numbers from latestWeeks(). The last value
// names the change taken up, which walkChanges() matches against its stack at the next replay.
std::vector<StoredVersion> versionsOfPlan(const UndoPlan& plan, std::int64_t savedAt)
{
    std::vector<StoredVersion> versions;
    versions.reserve(plan.steps.size());
    for (const UndoPlan::Step& step : plan.steps)
        versions.push_back({0, step.week, step.written, savedAt,
                            plan.redo ? VersionSource::redo : VersionSource::undo, 0, plan.change});
    return versions;
}

std::string undoText(const UndoPlan::Step& step, bool done)
{
    const std::string date = DrawCalendar::drawDateText(step.week);
    switch (step.kind) {
    case UndoPlan::Kind::restore:
        if (step.weekComesBack)
            return std::string(done ? "brought back" : "would bring back") + " the week of " +
                   date + " (" + spacedNumbers(step.after) + ")";
        return std::string(done ? "restored" : "would restore") + " the draw of " + date + " to " +
               spacedNumbers(step.after) + " (it was " + spacedNumbers(step.before) + ")";
    case UndoPlan::Kind::toBuiltIn:
        return std::string(done ? "restored" : "would restore") + " the built-in draw of " + date +
               ", " + spacedNumbers(step.after) + " (it was " + spacedNumbers(step.before) + ")";
    case UndoPlan::Kind::removeWeek:
        return std::string(done ? "removed" : "would remove") + " the week of " + date + " (" +
               spacedNumbers(step.before) + ")";
    }
    return {};
}

std::string undoText(const UndoPlan& plan, bool done)
{
    std::string text;
    // Only a plan of several weeks gets a heading, such as "took back change 7 (import), 3
    // weeks:", with its steps indented below. A single step stands alone, and a plan without steps
    // gives an empty text.
    if (plan.steps.size() > 1) {
        const char* verb = plan.redo ? (done ? "put back" : "would put back")
                                     : (done ? "took back" : "would take back");
        text = std::string(verb) + " change " + std::to_string(plan.change) + " (" +
               versionSourceText(plan.source) + "), " + std::to_string(plan.steps.size()) +
               " weeks:\n";
    }
    for (const UndoPlan::Step& step : plan.steps)
        text += (plan.steps.size() > 1 ? "  " : "") + undoText(step, done) + "\n";
    return text;
}

// Lays the saved weeks over the history: a week within it is replaced, and the one right after its
// end is appended. The work is done on a copy of the draws, so any problem returned leaves
// `history` unchanged.
std::optional<std::string> applyStoredWeeks(DrawHistory& history, std::span<const StoredWeek> weeks)
{
    std::vector<Draw> archive;
    archive.reserve(static_cast<std::size_t>(history.drawCount()) + weeks.size());
    for (int i = 0; i < history.drawCount(); ++i)
        archive.push_back(history.drawAt(i));
    int previous = -1;
    for (const StoredWeek& week : weeks) {
        if (auto problem = storedWeekProblem(week.week))
            return *problem;
        if (auto problem = storedDrawProblem(week.draw))
            return "the draw of " + DrawCalendar::drawDateText(week.week) + ": " + *problem;
        // Equal counts as out of order too, so a week given twice is refused rather than
        // overwritten.
        if (week.week <= previous)
            return "the weeks are not in order at " + DrawCalendar::drawDateText(week.week);
        previous = week.week;
        // Counted anew for each week, as an append moves the end: from 100 draws, weeks 100 and
        // 101 follow on, but 103 straight after 100 draws reports weeks 100 to 102 as missing.
        const int count = static_cast<int>(archive.size());
        if (week.week < count) {
            archive[static_cast<std::size_t>(week.week)] = week.draw;
        } else if (week.week == count) {
            archive.push_back(week.draw);
        } else {
            if (week.week == count + 1)
                return "the week of " + DrawCalendar::drawDateText(count) + " is missing";
            return "the weeks from " + DrawCalendar::drawDateText(count) + " to " +
                   DrawCalendar::drawDateText(week.week - 1) + " are missing";
        }
    }
    history = DrawHistory(std::move(archive));
    // The history was replaced as a whole, so its recent table is rebuilt before the caller uses
    // it.
    history.rebuildRecentTable();
    return std::nullopt;
}

} // namespace lotto
