#include "command_output.h"
#include "command_store.h"
#include "data/draw_calendar.h"
#include "data/draw_store.h"
#include "subcommands.h"

#include <QCommandLineParser>
#include <QFileInfo>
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

// The log formats 10 000 lines in a blink: digits by hand, not through printf.
void appendDigits(std::string& text, long long value, int width)
{
    char digits[24];
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 || length < width);
    while (length > 0)
        text += digits[--length];
}

std::string numbersText(const Draw& draw, const char* separator)
{
    if (draw.isEmpty() && *separator == ' ')
        return "no draw";
    std::string text;
    for (int n : draw.numbers) {
        if (!text.empty())
            text += separator;
        appendDigits(text, n, 1);
    }
    return text;
}

// "YYYY-MM-DD" of a day counted from 1970-01-01 in the Gregorian calendar.
void appendDay(std::string& text, long long days)
{
    days += 719468; // from 0000-03-01
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shifted = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const long long month = shifted < 10 ? shifted + 3 : shifted - 9;
    appendDigits(text, yearOfEra + era * 400 + (month <= 2), 4);
    text += '-';
    appendDigits(text, month, 2);
    text += '-';
    appendDigits(text, day, 2);
}

const long long firstDrawEpochDay = -DrawCalendar::daysFromFirstDraw(CalendarDate{1970, 1, 1});

std::string weekText(int week)
{
    std::string text;
    appendDay(text, firstDrawEpochDay + 7LL * week);
    return text;
}

// The time of a save in UTC, "2026-12-25T01:02:03Z".
std::string savedAtText(const std::optional<std::int64_t>& savedAt)
{
    if (!savedAt)
        return "unknown";
    const long long seconds = *savedAt;
    const long long days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const long long inDay = seconds - days * 86400;
    std::string text;
    appendDay(text, days);
    text += 'T';
    appendDigits(text, inDay / 3600, 2);
    text += ':';
    appendDigits(text, inDay / 60 % 60, 2);
    text += ':';
    appendDigits(text, inDay % 60, 2);
    text += 'Z';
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

// Appends `piece` to `text` and blanks up to `width` characters.
void appendPadded(std::string& text, const std::string& piece, std::size_t width)
{
    text += piece;
    if (piece.size() < width)
        text.append(width - piece.size(), ' ');
}

// One line of the listing, appended to `text`.
void appendLine(std::string& text, const VersionChange& change, int builtInWeeks)
{
    appendDay(text, firstDrawEpochDay + 7LL * change.version.week);
    text += "  ";
    appendPadded(text, shownText(change, builtInWeeks), 17);
    text += "  replaced ";
    appendPadded(text, replacedText(change), 26);
    text += "  ";
    text += savedAtText(change.version.savedAt);
    text += "  ";
    text += versionSourceText(change.version.source);
    text += '\n';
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
           ",\"week\":" + jsonString(weekText(version.week)) +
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
    text.reserve(changes.size() * (json ? 220 : 100));
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (json)
            text += (i == 0 ? "\n  " : ",\n  ") + jsonObject(changes[i], builtInWeeks);
        else
            appendLine(text, changes[i], builtInWeeks);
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
