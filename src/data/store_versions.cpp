#include "store_versions.h"

#include "draw_calendar.h"

#include <algorithm>

namespace lotto {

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
    }
    return "";
}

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
        break;
    }
    return draw;
}

namespace {

std::string numbersText(const Draw& draw)
{
    std::string text;
    for (int n : draw.numbers)
        text += (text.empty() ? "" : " ") + std::to_string(n);
    return text;
}

} // namespace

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

UndoPlan planUndoOf(std::span<const StoredVersion> versions, const DrawHistory& base)
{
    UndoPlan plan;
    if (versions.empty()) {
        plan.error = "nothing has been saved, so there is nothing to undo";
        return plan;
    }
    const StoredVersion& latest = versions.back();
    const StoredVersion* earlier = nullptr;
    for (std::size_t i = versions.size() - 1; i-- > 0;)
        if (versions[i].week == latest.week) {
            earlier = &versions[i];
            break;
        }
    plan.week = latest.week;
    plan.undoneVersion = latest.id;
    const bool builtInWeek = latest.week < base.drawCount();
    plan.before = latest.draw ? *latest.draw : builtInWeek ? base.drawAt(latest.week) : Draw{};
    plan.weekComesBack = !latest.draw && !builtInWeek;
    if (earlier && earlier->draw) {
        plan.kind = UndoPlan::Kind::restore;
        plan.after = *earlier->draw;
    } else if (builtInWeek) {
        plan.kind = UndoPlan::Kind::toBuiltIn;
        plan.after = base.drawAt(latest.week);
    } else {
        plan.kind = UndoPlan::Kind::removeWeek;
        plan.after = Draw{};
    }
    // The history after the undo must still be whole: a week can only go when it is the last.
    std::vector<StoredVersion> undone(versions.begin(), versions.end());
    StoredVersion taken;
    taken.week = latest.week;
    if (plan.kind == UndoPlan::Kind::restore)
        taken.draw = plan.after;
    undone.push_back(taken);
    DrawHistory check = base;
    if (applyStoredWeeks(check, latestWeeks(undone))) {
        plan.error = "the week of " + DrawCalendar::drawDateText(latest.week) +
                     " cannot be removed while later weeks follow it";
        return plan;
    }
    return plan;
}

std::string undoText(const UndoPlan& plan, bool done)
{
    const std::string date = DrawCalendar::drawDateText(plan.week);
    switch (plan.kind) {
    case UndoPlan::Kind::restore:
        if (plan.weekComesBack)
            return std::string(done ? "brought back" : "would bring back") + " the week of " +
                   date + " (" + numbersText(plan.after) + ")";
        return std::string(done ? "restored" : "would restore") + " the draw of " + date + " to " +
               numbersText(plan.after) + " (it was " + numbersText(plan.before) + ")";
    case UndoPlan::Kind::toBuiltIn:
        return std::string(done ? "restored" : "would restore") + " the built-in draw of " + date +
               ", " + numbersText(plan.after) + " (it was " + numbersText(plan.before) + ")";
    case UndoPlan::Kind::removeWeek:
        return std::string(done ? "removed" : "would remove") + " the week of " + date + " (" +
               numbersText(plan.before) + ")";
    }
    return {};
}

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
        if (week.week <= previous)
            return "the weeks are not in order at " + DrawCalendar::drawDateText(week.week);
        previous = week.week;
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
    history.rebuildRecentTable();
    return std::nullopt;
}

} // namespace lotto
