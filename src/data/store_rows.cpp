#include "draw_calendar.h"
#include "store_sqlite.h"

#include <algorithm>
#include <cstring>

// How the rows of the store's file become versions: every column checked before it is trusted.
namespace lotto {

namespace {

// The week of a version row (column 0); why it is not one the store may hold.
std::optional<std::string> readWeekColumn(sqlite3_stmt* row, StoredVersion& version)
{
    if (sqlite3_column_type(row, 0) != SQLITE_INTEGER)
        return "a row holds a value that is not a whole number";
    const sqlite3_int64 index = sqlite3_column_int64(row, 0);
    if (auto problem =
            storedWeekProblem(static_cast<int>(std::clamp<sqlite3_int64>(index, -1, 1 << 20))))
        return problem;
    version.week = static_cast<int>(index);
    return std::nullopt;
}

// The six numbers of a version row (columns 1..6): all of them, or in schema 2 none at all,
// which takes the week's saved numbers back.
std::optional<std::string> readNumberColumns(sqlite3_stmt* row, int fileSchema,
                                             StoredVersion& version)
{
    int nulls = 0;
    for (int column = 1; column <= numbersPerDraw; ++column) {
        const int type = sqlite3_column_type(row, column);
        nulls += type == SQLITE_NULL;
        if (type != SQLITE_INTEGER && type != SQLITE_NULL)
            return "a row holds a value that is not a whole number";
    }
    if (nulls != 0 && (nulls != numbersPerDraw || fileSchema == 1))
        return "the draw of " + DrawCalendar::drawDateText(version.week) +
               " lacks some of its numbers";
    if (nulls != 0)
        return std::nullopt;
    std::array<long long, numbersPerDraw> numbers{};
    for (int column = 1; column <= numbersPerDraw; ++column)
        numbers[static_cast<std::size_t>(column - 1)] = sqlite3_column_int64(row, column);
    if (auto problem = storedNumbersProblem(numbers))
        return "the draw of " + DrawCalendar::drawDateText(version.week) + ": " + *problem;
    Draw draw;
    std::copy(numbers.begin(), numbers.end(), draw.numbers.begin());
    version.draw = draw;
    return std::nullopt;
}

// The change of a version row (columns 10 and 11): it follows the change of the row before, and
// an undo or a redo names an earlier change.
std::optional<std::string> readChangeColumns(sqlite3_stmt* row, RowOrder& order,
                                             StoredVersion& version)
{
    if (sqlite3_column_type(row, 10) != SQLITE_INTEGER)
        return "a version's change is not a whole number";
    version.change = sqlite3_column_int64(row, 10);
    if (version.change < order.previousChange)
        return "the versions of its changes are not in order";
    order.previousChange = version.change;
    const int targetType = sqlite3_column_type(row, 11);
    if (targetType == SQLITE_INTEGER)
        version.target = sqlite3_column_int64(row, 11);
    else if (targetType != SQLITE_NULL)
        return "a version's change names no change it takes back or puts back";
    const bool takesUp =
        version.source == VersionSource::undo || version.source == VersionSource::redo;
    if (version.target && (!takesUp || *version.target >= version.change))
        return "a version of the draw of " + DrawCalendar::drawDateText(version.week) +
               " names a change it cannot take up";
    return std::nullopt;
}

// The id, time of saving, source and change of a version row (columns 7..11). A store of schema
// 1 has none of them: its rows are numbered in order, each a change of its own, and count as
// kept from an older store.
std::optional<std::string> readOriginColumns(sqlite3_stmt* row, int fileSchema, RowOrder& order,
                                             StoredVersion& version)
{
    if (fileSchema == 1) {
        version.id = ++order.previousId;
        version.change = version.id;
        version.source = VersionSource::older;
        return std::nullopt;
    }
    version.id = sqlite3_column_int64(row, 7);
    order.previousId = version.id;
    if (sqlite3_column_type(row, 8) == SQLITE_INTEGER)
        version.savedAt = sqlite3_column_int64(row, 8);
    else if (sqlite3_column_type(row, 8) != SQLITE_NULL)
        return "a version's time of saving is not a whole number";
    const auto source = sourceOfKey(reinterpret_cast<const char*>(sqlite3_column_text(row, 9)));
    if (!source)
        return "a version of the draw of " + DrawCalendar::drawDateText(version.week) +
               " came in from an unknown source";
    version.source = *source;
    return readChangeColumns(row, order, version);
}

} // namespace

RowsProblem unpreparedProblem(sqlite3* db, const Statement& statement)
{
    if (isBusy(statement.prepareResult()))
        return {reasonOf(db), StoreStatus::busy};
    return {"its table of draws is missing or not the expected shape", StoreStatus::untrusted};
}

std::optional<RowsProblem> integrityProblem(sqlite3* db)
{
    Statement check(db, "PRAGMA quick_check");
    if (!check.prepared())
        return RowsProblem{reasonOf(db), statusOf(db)};
    const int step = sqlite3_step(check.get());
    if (step != SQLITE_ROW)
        return RowsProblem{reasonOf(db), statusOf(db)};
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0)
        return RowsProblem{"the file is damaged (" + std::string(verdict ? verdict : "no verdict") +
                               ")",
                           StoreStatus::untrusted};
    return std::nullopt;
}

std::optional<std::string> readVersionRow(sqlite3_stmt* row, int fileSchema, RowOrder& order,
                                          StoredVersion& version)
{
    if (auto problem = readWeekColumn(row, version))
        return problem;
    if (auto problem = readNumberColumns(row, fileSchema, version))
        return problem;
    return readOriginColumns(row, fileSchema, order, version);
}

const char* sourceKey(VersionSource source)
{
    switch (source) {
    case VersionSource::entry:
        return "entry";
    case VersionSource::import:
        return "import";
    case VersionSource::undo:
        return "undo";
    case VersionSource::add:
        return "add";
    case VersionSource::older:
        return "older";
    case VersionSource::redo:
        return "redo";
    }
    return "";
}

std::optional<VersionSource> sourceOfKey(const char* key)
{
    for (VersionSource source : {VersionSource::entry, VersionSource::import, VersionSource::undo,
                                 VersionSource::add, VersionSource::older, VersionSource::redo})
        if (key && std::strcmp(key, sourceKey(source)) == 0)
            return source;
    return std::nullopt;
}

} // namespace lotto
