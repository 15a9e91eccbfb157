#include "command_output.h"
#include "command_store.h"
#include "data/draw_calendar.h"
#include "data/draw_store.h"
#include "subcommands.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>
#include <ctime>
#include <string>

namespace lotto::cli {

namespace {

const char* const logHelp =
    "Usage: lotto648 log [--since YYYY-MM-DD] [--json]\n"
    "\n"
    "Lists every saved version of a week, newest first, one a line: the week, its numbers, what\n"
    "they replaced (the numbers of the version before, the built-in draw, or \"new week\"), the\n"
    "time of the save in UTC, and how it came in (entry window, import, add command, undo, or\n"
    "older store for versions kept from a store that did not record them). A version that\n"
    "takes a week's saved numbers back shows \"built-in again\" or \"week removed\".\n"
    "\n"
    "Options:\n"
    "  --since YYYY-MM-DD  only the versions saved on or after that day (UTC)\n"
    "  --json              print the same as one JSON array\n";

std::string numbersText(const Draw& draw, const char* separator)
{
    if (draw.isEmpty() && *separator == ' ')
        return "no draw";
    std::string text;
    for (int n : draw.numbers) {
        if (!text.empty())
            text += separator;
        text += std::to_string(n);
    }
    return text;
}

std::string savedAtText(const std::optional<std::int64_t>& savedAt)
{
    if (!savedAt)
        return "unknown";
    const std::time_t seconds = static_cast<std::time_t>(*savedAt);
    std::tm utc{};
    char text[32];
    if (!::gmtime_r(&seconds, &utc) ||
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0)
        return "unknown";
    return text;
}

// What a version shows for its week: its numbers, or, when it takes the saved ones back, what
// the week holds then.
std::string shownText(const VersionChange& change, int builtInWeeks)
{
    if (change.version.draw)
        return numbersText(*change.version.draw, " ");
    return change.version.week < builtInWeeks ? "built-in again" : "week removed";
}

std::string replacedText(const VersionChange& change)
{
    switch (change.replaced) {
    case VersionChange::Replaced::newWeek:
        return "new week";
    case VersionChange::Replaced::builtIn:
        return "built-in " + numbersText(change.replacedDraw, " ");
    case VersionChange::Replaced::savedVersion:
        return numbersText(change.replacedDraw, " ");
    }
    return {};
}

std::string textLine(const VersionChange& change, int builtInWeeks)
{
    std::string line = DrawCalendar::drawIsoDate(change.version.week) + "  ";
    char column[64];
    std::snprintf(column, sizeof column, "%-17s  replaced %-26s  ",
                  shownText(change, builtInWeeks).c_str(), replacedText(change).c_str());
    return line + column + savedAtText(change.version.savedAt) + "  " +
           versionSourceText(change.version.source) + "\n";
}

std::string jsonString(const std::string& text)
{
    return "\"" + text + "\""; // every text here is the program's own, with nothing to escape
}

std::string jsonObject(const VersionChange& change, int builtInWeeks)
{
    const StoredVersion& version = change.version;
    const auto numbers = [](const Draw& draw) { return "[" + numbersText(draw, ",") + "]"; };
    const char* replaced = change.replaced == VersionChange::Replaced::newWeek   ? "new week"
                           : change.replaced == VersionChange::Replaced::builtIn ? "built-in"
                                                                                 : "saved";
    return "{\"version\":" + std::to_string(version.id) +
           ",\"week\":" + jsonString(DrawCalendar::drawIsoDate(version.week)) +
           ",\"numbers\":" + (version.draw ? numbers(*version.draw) : "null") +
           ",\"shows\":" + jsonString(shownText(change, builtInWeeks)) +
           ",\"replaced\":" + jsonString(replaced) + ",\"replacedNumbers\":" +
           (change.replaced == VersionChange::Replaced::newWeek ? "null"
                                                                : numbers(change.replacedDraw)) +
           ",\"savedAt\":" + (version.savedAt ? jsonString(savedAtText(version.savedAt)) : "null") +
           ",\"source\":" + jsonString(versionSourceText(version.source)) + "}";
}

std::string listing(const std::vector<VersionChange>& changes, int builtInWeeks, bool json)
{
    std::string text = json ? "[" : "";
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (json)
            text += (i == 0 ? "\n  " : ",\n  ") + jsonObject(changes[i], builtInWeeks);
        else
            text += textLine(changes[i], builtInWeeks);
    }
    return json ? text + (changes.empty() ? "]\n" : "\n]\n") : text;
}

// The first second of --since's day, in UTC.
std::optional<std::int64_t> startOfDay(const QString& value)
{
    const auto day = DrawCalendar::parseIsoDate(value.toStdString());
    if (!day)
        return std::nullopt;
    const long long epochDays = DrawCalendar::daysFromFirstDraw(*day) -
                                DrawCalendar::daysFromFirstDraw(CalendarDate{1970, 1, 1});
    return static_cast<std::int64_t>(epochDays) * 86400;
}

Ending runLog(const Invocation& invocation)
{
    const QCommandLineParser& parser = invocation.parser;
    if (!parser.positionalArguments().isEmpty())
        return UsageError{"no arguments, only options"};
    std::optional<std::int64_t> since;
    if (parser.isSet("since")) {
        since = startOfDay(parser.value("since"));
        if (!since)
            return UsageError{quoted(parser.value("since")) + " is not a date YYYY-MM-DD"};
    }
    const bool json = parser.isSet("json");
    const std::string path = savedDrawsPath().toStdString();
    if (!QFileInfo::exists(QString::fromStdString(resolveStorePath(path))))
        return Output{QByteArray::fromStdString(listing({}, 0, json))};
    const DrawStore::Opened opened = DrawStore::openReadOnly(path);
    if (!opened.store)
        return Refusal{"lotto648 log: " + QString::fromStdString(path) + ": " +
                       storeReason(opened.error)};
    const DrawHistory base = builtInHistory();
    const DrawStore::Changes changes = opened.store->listChanges(base, since);
    if (!changes.ok())
        return Refusal{"lotto648 log: " + QString::fromStdString(path) + ": " +
                       storeReason(changes.error)};
    return Output{QByteArray::fromStdString(listing(changes.changes, base.drawCount(), json))};
}

} // namespace

const Subcommand logCommand{
    .name = "log",
    .synopsis = "log [--json]",
    .summary = "list every saved version of a week, newest first",
    .help = [] { return QString(logHelp); },
    .options =
        [] {
            return QList<QCommandLineOption>{QCommandLineOption("since", "since", "YYYY-MM-DD"),
                                             QCommandLineOption("json")};
        },
    .run = runLog,
};

} // namespace lotto::cli
