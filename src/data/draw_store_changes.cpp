#include "draw_store.h"
#include "store_sqlite.h"

#include <algorithm>
#include <limits>
#include <utility>

// Undo and redo. The change to take up is chosen over the first version of each change; then only
// that change's versions are read, and what each of its weeks holds is found through the index
// by week. The versions in between are passed over, so that an undo of a change costs about what
// the change did, however many versions the store holds.
namespace lotto {

namespace {

constexpr std::int64_t largestId = std::numeric_limits<std::int64_t>::max();
// A change with more versions than this is passed over by seeking where it ends, rather than read
// version by version.
constexpr int readThrough = 16;

RowsProblem outOfOrder()
{
    return {"the versions of its changes are not in order", StoreStatus::untrusted};
}

// A query over the versions, bound and read one row at a time, each row checked as it is read.
class VersionCursor
{
public:
    explicit VersionCursor(sqlite3* db, const std::string& sql) : db(db), statement(db, sql.c_str())
    {
    }

    std::optional<RowsProblem> problem() const
    {
        if (statement.prepared())
            return std::nullopt;
        return unpreparedProblem(db, statement);
    }
    void bind(int index, std::int64_t value)
    {
        if (!bound)
            sqlite3_reset(statement.get());
        bound = true;
        sqlite3_bind_int64(statement.get(), index, value);
    }
    // The next row, or false at the end (with `failure` set when the reading failed).
    bool next(std::optional<RowsProblem>& failure)
    {
        bound = false;
        const int step = sqlite3_step(statement.get());
        if (step == SQLITE_ROW)
            return true;
        if (step != SQLITE_DONE)
            failure = RowsProblem{reasonOf(db), statusOf(db)};
        return false;
    }
    sqlite3_stmt* row() const { return statement.get(); }
    // The row at hand as a version, checked after the one read before it (`order`).
    std::optional<RowsProblem> version(RowOrder& order, StoredVersion& version) const
    {
        if (auto problem = readVersionRow(row(), DrawStore::schemaVersion, order, version))
            return RowsProblem{*problem, StoreStatus::untrusted};
        return std::nullopt;
    }

private:
    sqlite3* db;
    Statement statement;
    bool bound = false;
};

// The id and change of the first version at or after `id`: nothing past the last one.
struct Landing
{
    std::int64_t id = 0;
    std::int64_t change = 0;
};
std::optional<RowsProblem> landAt(VersionCursor& probe, std::int64_t id,
                                  std::optional<Landing>& landing)
{
    probe.bind(1, id);
    std::optional<RowsProblem> failure;
    landing.reset();
    if (probe.next(failure))
        landing =
            Landing{sqlite3_column_int64(probe.row(), 0), sqlite3_column_int64(probe.row(), 1)};
    return failure;
}

// Where the versions after change `change` begin, given `inside`, the id of one of its versions:
// an id at or after which the next version belongs to a later change; nothing when the change
// runs to the last version. Steps that double find a version past the change, then halving
// closes in on its end, so that a change of n versions takes about 2 log n seeks.
std::optional<RowsProblem> endOfChange(VersionCursor& probe, std::int64_t inside,
                                       std::int64_t change, std::optional<std::int64_t>& end)
{
    std::optional<Landing> landing;
    std::int64_t outside = 0;
    for (std::int64_t step = 1;; step = step > largestId / 2 ? largestId : step * 2) {
        const std::int64_t at = step > largestId - inside ? largestId : inside + step;
        if (auto problem = landAt(probe, at, landing))
            return problem;
        if (landing && landing->change < change)
            return outOfOrder();
        if (!landing || landing->change != change) {
            outside = at;
            break;
        }
        if (landing->id == largestId) {
            end.reset();
            return std::nullopt;
        }
        inside = landing->id;
    }
    while (outside - inside > 1) {
        const std::int64_t middle = inside + (outside - inside) / 2;
        if (auto problem = landAt(probe, middle, landing))
            return problem;
        if (landing && landing->change < change)
            return outOfOrder();
        if (landing && landing->change == change)
            inside = landing->id;
        else
            outside = middle;
    }
    end = outside;
    return std::nullopt;
}

// What `week` holds: the saved numbers of its latest version (nothing when it has none, or when
// that version took its saved numbers back), now and before the version at `changeStart`. The
// two newest versions of the week are read first: when the change is the latest, one of them
// is the one before it. Otherwise, after undos and redos of the change, the version before it
// is sought by its number, so that their count adds nothing.
struct WeekNumbers
{
    std::optional<Draw> now;
    std::optional<Draw> before;
};
std::optional<RowsProblem> weekNumbers(VersionCursor& newestFirst, int week,
                                       std::int64_t changeStart, WeekNumbers& numbers)
{
    numbers = {};
    std::optional<RowsProblem> failure;
    newestFirst.bind(1, week);
    newestFirst.bind(2, largestId);
    for (int read = 0; read < 2; ++read) {
        if (!newestFirst.next(failure))
            return failure;
        RowOrder alone;
        StoredVersion version;
        if (auto problem = newestFirst.version(alone, version))
            return problem;
        if (read == 0)
            numbers.now = version.draw;
        if (version.id < changeStart) {
            numbers.before = version.draw;
            return std::nullopt;
        }
    }
    newestFirst.bind(1, week);
    newestFirst.bind(2, changeStart - 1);
    if (!newestFirst.next(failure))
        return failure;
    RowOrder alone;
    StoredVersion before;
    if (auto problem = newestFirst.version(alone, before))
        return problem;
    numbers.before = before.draw;
    return std::nullopt;
}

// What the weeks of the change read into `reading`, whose first version is at `changeStart`,
// hold now and held before it, each week read once; and the weeks after the built-in ones that
// hold numbers now, those the change has not read on their own.
std::optional<RowsProblem> readWeeksOfChange(sqlite3* db, std::int64_t changeStart,
                                             const DrawHistory& base, ChangeReading& reading)
{
    VersionCursor newestFirst(db, std::string(versionRows) +
                                      " WHERE week = ?1 AND id <= ?2 ORDER BY id DESC");
    if (auto problem = newestFirst.problem())
        return problem;
    std::vector<std::optional<WeekNumbers>> weeks;
    for (const StoredVersion& version : reading.versions) {
        const auto week = static_cast<std::size_t>(version.week);
        if (weeks.size() <= week)
            weeks.resize(week + 1);
        if (!weeks[week]) {
            weeks[week].emplace();
            if (auto problem = weekNumbers(newestFirst, version.week, changeStart, *weeks[week]))
                return problem;
        }
        reading.savedNow.push_back(weeks[week]->now);
        reading.savedBefore.push_back(weeks[week]->before);
    }
    const std::optional<sqlite3_int64> lastWeek =
        queryInteger(db, "SELECT max(week) FROM versions");
    if (!lastWeek)
        return RowsProblem{reasonOf(db), statusOf(db)};
    // The latest week is the latest of the rows, not yet read: checked as they are.
    if (auto problem =
            storedWeekProblem(static_cast<int>(std::clamp<sqlite3_int64>(*lastWeek, -1, 1 << 20))))
        return RowsProblem{*problem, StoreStatus::untrusted};
    for (int week = base.drawCount(); week <= *lastWeek; ++week) {
        WeekNumbers numbers;
        const auto index = static_cast<std::size_t>(week);
        if (index < weeks.size() && weeks[index])
            numbers = *weeks[index];
        else if (auto problem = weekNumbers(newestFirst, week, changeStart, numbers))
            return problem;
        if (numbers.now)
            reading.laterWeeks.push_back({week, *numbers.now});
    }
    return std::nullopt;
}

} // namespace

std::optional<RowsProblem> DrawStore::readChangeHeads(std::vector<StoredVersion>& heads) const
{
    VersionCursor rows(db, std::string(versionRows) + " WHERE id >= ?1 ORDER BY id");
    VersionCursor probe(db,
                        "SELECT id, change_id FROM versions WHERE id >= ?1 ORDER BY id LIMIT 1");
    if (auto problem = rows.problem() ? rows.problem() : probe.problem())
        return problem;
    rows.bind(1, std::numeric_limits<std::int64_t>::min());
    RowOrder order;
    int run = 0;
    std::optional<RowsProblem> failure;
    while (rows.next(failure)) {
        StoredVersion version;
        if (auto problem = rows.version(order, version))
            return problem;
        if (heads.empty() || version.change != heads.back().change) {
            heads.push_back(version);
            run = 0;
            continue;
        }
        if (++run < readThrough)
            continue;
        std::optional<std::int64_t> end;
        if (auto problem = endOfChange(probe, version.id, version.change, end))
            return problem;
        if (!end)
            break;
        rows.bind(1, *end);
        run = 0;
    }
    return failure;
}

std::optional<RowsProblem> DrawStore::readChange(std::span<const StoredVersion> heads,
                                                 std::size_t at, const DrawHistory& base,
                                                 ChangeReading& reading) const
{
    VersionCursor rows(db, std::string(versionRows) + " WHERE id BETWEEN ?1 AND ?2 ORDER BY id");
    if (auto problem = rows.problem())
        return problem;
    const StoredVersion& head = heads[at];
    rows.bind(1, head.id);
    rows.bind(2, at + 1 < heads.size() ? heads[at + 1].id - 1 : largestId);
    RowOrder order;
    std::optional<RowsProblem> failure;
    while (rows.next(failure)) {
        StoredVersion version;
        if (auto problem = rows.version(order, version))
            return problem;
        if (version.change != head.change)
            return outOfOrder();
        reading.versions.push_back(version);
    }
    if (failure)
        return failure;
    return readWeeksOfChange(db, head.id, base, reading);
}

UndoPlan DrawStore::planFromStore(const DrawHistory& base, bool redo) const
{
    // Outside a transaction (a plan that is only shown), the readings share one: they see the
    // store as it was at one moment, and the file is locked once rather than for every week.
    if (!sqlite3_get_autocommit(db))
        return planInTransaction(base, redo);
    if (!execute(db, "BEGIN")) {
        UndoPlan plan;
        plan.redo = redo;
        plan.error = failure("starting to read the changes");
        plan.status = statusOf(db);
        return plan;
    }
    UndoPlan plan = planInTransaction(base, redo);
    execute(db, "ROLLBACK");
    return plan;
}

UndoPlan DrawStore::planInTransaction(const DrawHistory& base, bool redo) const
{
    UndoPlan plan;
    plan.redo = redo;
    const auto refused = [&plan](std::string error, StoreStatus status) {
        plan.error = std::move(error);
        plan.status = status;
        return plan;
    };
    // A store of an earlier schema, read as it is, has no index to seek the changes by.
    if (fileSchema_ != schemaVersion) {
        const Versions read = readVersions();
        if (!read.ok())
            return refused(read.error, read.status);
        return redo ? planRedoOf(read.versions, base) : planUndoOf(read.versions, base);
    }
    if (auto problem = integrityProblem(db))
        return refused(problem->error, problem->status);
    std::vector<StoredVersion> heads;
    if (auto failure = readChangeHeads(heads))
        return refused(failure->error, failure->status);
    plan = chosenChange(heads, redo);
    if (!plan.ok())
        return plan;
    std::size_t at = 0;
    while (heads[at].change != plan.change)
        ++at;
    ChangeReading reading;
    if (auto failure = readChange(heads, at, base, reading))
        return refused(failure->error, failure->status);
    return planChange(std::move(plan), reading, base);
}

UndoPlan DrawStore::planUndo(const DrawHistory& base) const
{
    return planFromStore(base, false);
}

UndoPlan DrawStore::planRedo(const DrawHistory& base) const
{
    return planFromStore(base, true);
}

UndoPlan DrawStore::undo(const DrawHistory& base, std::int64_t savedAt)
{
    return takeUp(base, false, savedAt);
}

UndoPlan DrawStore::redo(const DrawHistory& base, std::int64_t savedAt)
{
    return takeUp(base, true, savedAt);
}

UndoPlan DrawStore::takeUp(const DrawHistory& base, bool redo, std::int64_t savedAt)
{
    UndoPlan plan;
    const auto refuse = [&](const std::optional<std::string>& reason) {
        plan.error = reason.value_or("");
        plan.status = lastStatus_;
        return plan;
    };
    lastStatus_ = StoreStatus::ok;
    const char* doing = redo ? "redo" : "undo";
    if (readOnly_) {
        lastStatus_ = StoreStatus::failed;
        return refuse("the store was opened for reading only");
    }
    // Planned inside the transaction, so that the change taken up is the one the plan names.
    if (!execute(db, "BEGIN IMMEDIATE"))
        return refuse(fail(std::string("starting the ") + doing));
    plan = planFromStore(base, redo);
    if (!plan.ok()) {
        execute(db, "ROLLBACK");
        lastStatus_ = plan.status;
        return plan;
    }
    const std::vector<StoredVersion> versions = versionsOfPlan(plan, savedAt);
    if (auto failed = writeVersions(versions))
        return refuse(failed);
    if (!execute(db, "COMMIT"))
        return refuse(fail(std::string("committing the ") + doing));
    return plan;
}

} // namespace lotto
