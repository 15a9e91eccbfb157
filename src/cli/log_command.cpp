#include "command_output.h"
#include "command_store.h"
#include "data/draw_calendar.h"
#include "data/saved_draws.h"
#include "data/store_location.h"
#include "subcommands.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cstring>
#include <string_view>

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

// The text of the listing, written a character at a time straight into its bytes: the log
// writes 10 000 lines, and appending each piece to a growing text would cost more than reading
// them from the store.
class Line
{
public:
    explicit Line(qsizetype expected) { bytes.resize(std::max<qsizetype>(expected, longest)); }

    // Makes room for one more line.
    void startLine()
    {
        if (bytes.size() - used < longest)
            bytes.resize(2 * bytes.size());
        end = bytes.data() + used;
    }
    void endLine() { used = end - bytes.data(); }

    void put(char c) { *end++ = c; }
    void put(std::string_view text)
    {
        std::memcpy(end, text.data(), text.size());
        end += text.size();
    }
    // Two digits of 0 to 99.
    void twoDigits(unsigned value)
    {
        put(digitPairs[2 * value]);
        put(digitPairs[2 * value + 1]);
    }
    // A whole number, with leading zeros up to `width` digits.
    void digits(long long value, int width)
    {
        unsigned long long magnitude = static_cast<unsigned long long>(value);
        if (value < 0) {
            put('-');
            magnitude = 0 - magnitude;
        }
        if (magnitude < 100 && width <= 2) {
            if (magnitude >= 10 || width == 2)
                twoDigits(static_cast<unsigned>(magnitude));
            else
                put(static_cast<char>('0' + magnitude));
            return;
        }
        char reversed[24];
        int length = 0;
        do {
            reversed[length++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0 || length < width);
        while (length > 0)
            put(reversed[--length]);
    }
    // Where the line has got to, for padFrom.
    const char* mark() const { return end; }
    // Blanks after what was put since `mark` up to `width` characters.
    void padFrom(const char* mark, std::ptrdiff_t width)
    {
        const std::ptrdiff_t blanks = width - (end - mark);
        if (blanks > 0) {
            std::memset(end, ' ', static_cast<std::size_t>(blanks));
            end += blanks;
        }
    }

    QByteArray take()
    {
        bytes.truncate(used);
        return std::move(bytes);
    }

private:
    // The longest line, a JSON object of a version with every field at its widest, is about 270
    // characters.
    static constexpr qsizetype longest = 512;
    static constexpr char digitPairs[] = "00010203040506070809101112131415161718192021222324"
                                         "25262728293031323334353637383940414243444546474849"
                                         "50515253545556575859606162636465666768697071727374"
                                         "75767778798081828384858687888990919293949596979899";

    QByteArray bytes;
    qsizetype used = 0;
    char* end = nullptr;
};

void putNumbers(Line& line, const Draw& draw, char separator)
{
    if (draw.isEmpty() && separator == ' ') {
        line.put("no draw");
        return;
    }
    for (std::size_t i = 0; i < draw.numbers.size(); ++i) {
        if (i > 0)
            line.put(separator);
        line.digits(draw.numbers[i], 1);
    }
}

// "YYYY-MM-DD" of a day counted from 1970-01-01 in the Gregorian calendar.
void putDay(Line& line, long long days)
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
    const long long year = yearOfEra + era * 400 + (month <= 2);
    if (year >= 0 && year <= 9999) {
        line.twoDigits(static_cast<unsigned>(year / 100));
        line.twoDigits(static_cast<unsigned>(year % 100));
    } else {
        line.digits(year, 4);
    }
    line.put('-');
    line.twoDigits(static_cast<unsigned>(month));
    line.put('-');
    line.twoDigits(static_cast<unsigned>(day));
}

const long long firstDrawEpochDay = -DrawCalendar::daysFromFirstDraw(CalendarDate{1970, 1, 1});

void putWeek(Line& line, int week)
{
    putDay(line, firstDrawEpochDay + 7LL * week);
}

// The time of a save in UTC, "2026-12-25T01:02:03Z".
void putSavedAt(Line& line, std::int64_t seconds)
{
    long long days = seconds / 86400;
    long long inDay = seconds % 86400;
    if (inDay < 0) {
        inDay += 86400;
        --days;
    }
    putDay(line, days);
    line.put('T');
    line.twoDigits(static_cast<unsigned>(inDay / 3600));
    line.put(':');
    line.twoDigits(static_cast<unsigned>(inDay / 60 % 60));
    line.put(':');
    line.twoDigits(static_cast<unsigned>(inDay % 60));
    line.put('Z');
}

// What a version shows for its week: its numbers, or, when it takes the saved ones back, what
// the week holds then.
void putShown(Line& line, const VersionChange& change, int builtInWeeks)
{
    if (change.version.draw)
        putNumbers(line, *change.version.draw, ' ');
    else
        line.put(change.version.week < builtInWeeks ? "built-in again" : "week removed");
}

void putReplaced(Line& line, const VersionChange& change)
{
    switch (change.replaced) {
    case VersionChange::Replaced::newWeek:
        line.put("new week");
        return;
    case VersionChange::Replaced::builtIn:
        line.put("built-in ");
        putNumbers(line, change.replacedDraw, ' ');
        return;
    case VersionChange::Replaced::savedVersion:
        putNumbers(line, change.replacedDraw, ' ');
        return;
    }
}

void putTextLine(Line& line, const VersionChange& change, int builtInWeeks)
{
    putWeek(line, change.version.week);
    line.put("  ");
    const char* shown = line.mark();
    putShown(line, change, builtInWeeks);
    line.padFrom(shown, 17);
    // "replaced 1 2 3 4 5 6", "replaced built-in 1 2 3 4 5 6", or "new week".
    line.put("  ");
    const char* replaced = line.mark();
    if (change.replaced != VersionChange::Replaced::newWeek)
        line.put("replaced ");
    putReplaced(line, change);
    line.padFrom(replaced, 35);
    line.put("  ");
    if (change.version.savedAt)
        putSavedAt(line, *change.version.savedAt);
    else
        line.put("unknown");
    line.put("  ");
    line.put(versionSourceText(change.version.source));
    line.put('\n');
}

// Every text in the JSON is the program's own, with nothing to escape.
void putJsonObject(Line& line, const VersionChange& change, int builtInWeeks)
{
    const StoredVersion& version = change.version;
    const auto numbers = [&line](const Draw& draw) {
        line.put('[');
        putNumbers(line, draw, ',');
        line.put(']');
    };
    line.put("{\"version\":");
    line.digits(version.id, 1);
    line.put(",\"week\":\"");
    putWeek(line, version.week);
    line.put("\",\"numbers\":");
    if (version.draw)
        numbers(*version.draw);
    else
        line.put("null");
    line.put(",\"shows\":\"");
    putShown(line, change, builtInWeeks);
    line.put("\",\"replaced\":\"");
    line.put(change.replaced == VersionChange::Replaced::newWeek   ? "new week"
             : change.replaced == VersionChange::Replaced::builtIn ? "built-in"
                                                                   : "saved");
    line.put("\",\"replacedNumbers\":");
    if (change.replaced == VersionChange::Replaced::newWeek)
        line.put("null");
    else
        numbers(change.replacedDraw);
    line.put(",\"savedAt\":");
    if (version.savedAt) {
        line.put('"');
        putSavedAt(line, *version.savedAt);
        line.put('"');
    } else {
        line.put("null");
    }
    line.put(",\"source\":\"");
    line.put(versionSourceText(version.source));
    line.put("\"}");
}

QByteArray listing(const std::vector<VersionChange>& changes, int builtInWeeks, bool json)
{
    Line line(static_cast<qsizetype>(changes.size()) * (json ? 240 : 100));
    line.startLine();
    if (json)
        line.put('[');
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (json) {
            line.put(i == 0 ? "\n  " : ",\n  ");
            putJsonObject(line, changes[i], builtInWeeks);
        } else {
            putTextLine(line, changes[i], builtInWeeks);
        }
        line.endLine();
        line.startLine();
    }
    if (json)
        line.put(changes.empty() ? "]\n" : "\n]\n");
    line.endLine();
    return line.take();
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
    const DrawHistory base = builtInHistory();
    SavedDraws saved = SavedDraws::at(drawStorePath());
    const DrawStore::Changes changes = saved.listChanges(base, since);
    if (!changes.ok())
        return Refusal{"lotto648 log: " + savedDrawsPath() + ": " + storeReason(changes.error)};
    return Output{listing(changes.changes, base.drawCount(), json)};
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
    .runsWithoutApplication = true,
    .run = runLog,
};

} // namespace lotto::cli
