/*
 * Lists the saved versions of weeks as aligned text lines or as a JSON array. The command turns
 * --since into a second count, asks the store for its changes over the built-in history, and
 * writes them in the order received, each through one of two line writers that share the same
 * small put functions. All of them write through a raw cursor into one buffer without checking for
 * room. That is why each line has to begin with startLine, which makes the room, and end with
 * endLine, which counts what was written.
 */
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
    "time of the save in UTC, how it came in (entry window, import, add command, undo, redo, or\n"
    "older store for versions kept from a store that did not record them), and the change it\n"
    "belongs to. A change is what one action saved: one save in the entry window, one add, one\n"
    "import with all its weeks, one undo or redo. A change that undo has taken back says\n"
    "\"taken back\"; the versions of an undo say which change they take back, those of a redo\n"
    "which change they put back. A version that takes a week's saved numbers back shows\n"
    "\"built-in again\" or \"week removed\".\n"
    "\n"
    "Options:\n"
    "  --since YYYY-MM-DD  only the versions saved on or after that day (UTC)\n"
    "  --json              print the same as one JSON array\n";

// The text of the whole listing, written a character at a time straight into its bytes: the log
// writes 10 000 lines, and appending each piece to a growing text would cost more than reading
// them from the store.
class Listing
{
public:
    // The buffer starts with room for at least one line, whatever the estimate; startLine relies
    // on its size never being 0.
    explicit Listing(qsizetype expected) { bytes.resize(std::max<qsizetype>(expected, longest)); }

    // Makes room for one more listing.
    void startLine()
    {
        // One doubling is enough: the size is at least `longest` from the start, so doubling adds
        // at least that many bytes.
        if (bytes.size() - used < longest)
            bytes.resize(2 * bytes.size());
        // A resize may move the bytes, so the cursor is set anew from the offset. For the same
        // reason a pointer from mark() or cursor() holds only within its line.
        end = bytes.data() + used;
    }
    // Until this is called the line does not count: the next startLine would go back and write
    // over it.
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
        // Each value owns two characters of the table, so 7 takes those at 14 and 15, "07". A
        // value above 99 would read past its end.
        put(digitPairs[2 * value]);
        put(digitPairs[2 * value + 1]);
    }
    // A whole number, with leading zeros up to `width` digits.
    void digits(long long value, int width)
    {
        unsigned long long magnitude = static_cast<unsigned long long>(value);
        if (value < 0) {
            put('-');
            // Negated as an unsigned number, which also works for the smallest long long, whose
            // positive counterpart does not fit the signed type. The sign does not count towards
            // `width`.
            magnitude = 0 - magnitude;
        }
        // The short way for numbers of one or two digits, as in draws: 7 gives "7" at width 1 and
        // "07" at width 2.
        if (magnitude < 100 && width <= 2) {
            if (magnitude >= 10 || width == 2)
                twoDigits(static_cast<unsigned>(magnitude));
            else
                put(static_cast<char>('0' + magnitude));
            return;
        }
        // Digits come out last first and are then put in reverse: 42 at width 4 is stored as 2, 4,
        // 0, 0 and written "0042". The largest 64-bit value has 20 digits, and `width` must not
        // exceed the 24 places.
        char reversed[24];
        int length = 0;
        do {
            reversed[length++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0 || length < width);
        while (length > 0)
            put(reversed[--length]);
    }
    // Where the line has got to, for a writer of its own (it has room for longest characters
    // after startLine), and the end it wrote to.
    char* cursor() { return end; }
    void advanceTo(char* written) { end = written; }
    // Where the line has got to, for padFrom.
    const char* mark() const { return end; }
    // Blanks after what was put since `mark` up to `width` characters.
    void padFrom(const char* mark, std::ptrdiff_t width)
    {
        // Text that is already wider than its column gets no blanks; nothing is cut, and the rest
        // of the line moves right.
        const std::ptrdiff_t blanks = width - (end - mark);
        if (blanks > 0) {
            std::memset(end, ' ', static_cast<std::size_t>(blanks));
            end += blanks;
        }
    }

    QByteArray take()
    {
        // Drops the unused room after the last ended line. The bytes are then moved out, so the
        // listing is used up.
        bytes.truncate(used);
        return std::move(bytes);
    }

private:
    // The longest line, a JSON object of a version with every field at its widest, is about 350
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

void putNumbers(Listing& listing, const Draw& draw, char separator)
{
    // Only the text form, which separates by blanks, says "no draw"; with the comma of the JSON
    // form an empty draw is written as its numbers, so the array stays one of numbers.
    if (draw.isEmpty() && separator == ' ') {
        listing.put("no draw");
        return;
    }
    for (std::size_t i = 0; i < draw.numbers.size(); ++i) {
        if (i > 0)
            listing.put(separator);
        listing.digits(draw.numbers[i], 1);
    }
}

// "YYYY-MM-DD" of a day counted from 1970-01-01.
void putDay(Listing& listing, long long days)
{
    // The calendar writes straight at the cursor and returns where it stopped, which becomes the
    // new end.
    listing.advanceTo(DrawCalendar::writeIsoDay(days, listing.cursor()));
}

// The day of the first draw counted from 1970-01-01. The calendar counts the other way round: if
// the first draw lay 100 days after that date, it would give -100 for it, hence the minus sign.
const long long firstDrawEpochDay = -DrawCalendar::daysFromFirstDraw(CalendarDate{1970, 1, 1});

void putWeek(Listing& listing, int week)
{
    putDay(listing, firstDrawEpochDay + 7LL * week);
}

// The time of a save in UTC, "2026-12-25T01:02:03Z".
void putSavedAt(Listing& listing, std::int64_t seconds)
{
    long long days = seconds / 86400;
    long long inDay = seconds % 86400;
    // Division rounds towards zero, so a time before 1970 leaves a negative rest. Second -1 gives
    // day 0 and rest -1, which become day -1 and 86399, that is 1969-12-31T23:59:59Z.
    if (inDay < 0) {
        inDay += 86400;
        --days;
    }
    putDay(listing, days);
    listing.put('T');
    listing.twoDigits(static_cast<unsigned>(inDay / 3600));
    listing.put(':');
    // Whole minutes first, then those beyond the full hours: second 3723 gives 62, then 2, in
    // 01:02:03.
    listing.twoDigits(static_cast<unsigned>(inDay / 60 % 60));
    listing.put(':');
    listing.twoDigits(static_cast<unsigned>(inDay % 60));
    listing.put('Z');
}

// What a version shows for its week: its numbers, or, when it takes the saved ones back, what
// the week holds then.
void putShown(Listing& listing, const VersionChange& change, int builtInWeeks)
{
    // Weeks count from 0, so those below builtInWeeks have a built-in draw to fall back on; a
    // later week has none and disappears from the history.
    if (change.version.draw)
        putNumbers(listing, *change.version.draw, ' ');
    else
        listing.put(change.version.week < builtInWeeks ? "built-in again" : "week removed");
}

void putReplaced(Listing& listing, const VersionChange& change)
{
    // replacedDraw is read only in the two cases where there was a draw before; a new week
    // replaced nothing.
    switch (change.replaced) {
    case VersionChange::Replaced::newWeek:
        listing.put("new week");
        return;
    case VersionChange::Replaced::builtIn:
        listing.put("built-in ");
        putNumbers(listing, change.replacedDraw, ' ');
        return;
    case VersionChange::Replaced::savedVersion:
        putNumbers(listing, change.replacedDraw, ' ');
        return;
    }
}

// "  change 4", then ", taken back", ", takes back 3" or ", puts back 3".
void putChange(Listing& listing, const VersionChange& change)
{
    listing.put("  change ");
    listing.digits(change.version.change, 1);
    if (change.takenBack)
        listing.put(", taken back");
    // Only a version that takes up an earlier change has a target. Its source picks the words:
    // redo puts back, any other source reads as taking back.
    if (change.version.target) {
        listing.put(change.version.source == VersionSource::redo ? ", puts back "
                                                                 : ", takes back ");
        listing.digits(*change.version.target, 1);
    }
}

void putTextLine(Listing& listing, const VersionChange& change, int builtInWeeks)
{
    putWeek(listing, change.version.week);
    listing.put("  ");
    const char* shown = listing.mark();
    putShown(listing, change, builtInWeeks);
    // 17 is the width of six numbers of two digits with five blanks between them, such as "43 44
    // 45 46 47 48".
    listing.padFrom(shown, 17);
    // "replaced 1 2 3 4 5 6", "replaced built-in 1 2 3 4 5 6", or "new week".
    listing.put("  ");
    const char* replaced = listing.mark();
    if (change.replaced != VersionChange::Replaced::newWeek)
        listing.put("replaced ");
    putReplaced(listing, change);
    // 35 is the widest entry: "replaced " and "built-in " take 9 characters each, and six
    // two-digit numbers take 17.
    listing.padFrom(replaced, 35);
    listing.put("  ");
    // Versions kept from a store that did not record the time have none.
    if (change.version.savedAt)
        putSavedAt(listing, *change.version.savedAt);
    else
        listing.put("unknown");
    listing.put("  ");
    listing.put(versionSourceText(change.version.source));
    putChange(listing, change);
    listing.put('\n');
}

// Every text in the JSON is the program's own, with nothing to escape.
void putJsonObject(Listing& listing, const VersionChange& change, int builtInWeeks)
{
    const StoredVersion& version = change.version;
    const auto numbers = [&listing](const Draw& draw) {
        listing.put('[');
        putNumbers(listing, draw, ',');
        listing.put(']');
    };
    listing.put("{\"version\":");
    listing.digits(version.id, 1);
    listing.put(",\"week\":\"");
    putWeek(listing, version.week);
    listing.put("\",\"numbers\":");
    if (version.draw)
        numbers(*version.draw);
    else
        listing.put("null");
    listing.put(",\"shows\":\"");
    // The same words as in the text form, so a reader of the JSON can tell "built-in again" from
    // "week removed", for both of which `numbers` is null.
    putShown(listing, change, builtInWeeks);
    listing.put("\",\"replaced\":\"");
    // Only the kind of what was replaced; its numbers follow in a field of their own, which is
    // null for a new week.
    listing.put(change.replaced == VersionChange::Replaced::newWeek   ? "new week"
                : change.replaced == VersionChange::Replaced::builtIn ? "built-in"
                                                                      : "saved");
    listing.put("\",\"replacedNumbers\":");
    if (change.replaced == VersionChange::Replaced::newWeek)
        listing.put("null");
    else
        numbers(change.replacedDraw);
    listing.put(",\"savedAt\":");
    if (version.savedAt) {
        listing.put('"');
        putSavedAt(listing, *version.savedAt);
        listing.put('"');
    } else {
        listing.put("null");
    }
    listing.put(",\"source\":\"");
    listing.put(versionSourceText(version.source));
    listing.put("\",\"change\":");
    listing.digits(version.change, 1);
    listing.put(change.takenBack ? ",\"takenBack\":true" : ",\"takenBack\":false");
    // The number of the change that an undo took back or a redo put back, and null when the
    // version has no target.
    listing.put(",\"takesUp\":");
    if (version.target)
        listing.digits(*version.target, 1);
    else
        listing.put("null");
    listing.put('}');
}

QByteArray listingText(const std::vector<VersionChange>& changes, int builtInWeeks, bool json)
{
    // About 240 bytes for an object and 100 for a text line are only an estimate that saves
    // resizing; startLine still grows the buffer when lines run longer.
    Listing text(static_cast<qsizetype>(changes.size()) * (json ? 240 : 100));
    text.startLine();
    if (json)
        text.put('[');
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (json) {
            // The comma goes in front of each object but the first, so none is left over after the
            // last.
            text.put(i == 0 ? "\n  " : ",\n  ");
            putJsonObject(text, changes[i], builtInWeeks);
        } else {
            putTextLine(text, changes[i], builtInWeeks);
        }
        text.endLine();
        // Starts the next line at once, so there is room for the closing bracket too; after the
        // last text line it stays empty and adds nothing.
        text.startLine();
    }
    if (json)
        text.put(changes.empty() ? "]\n" : "\n]\n");
    text.endLine();
    return text.take();
}

// The first second of --since's day, in UTC.
std::optional<std::int64_t> startOfDay(const QString& value)
{
    const auto day = DrawCalendar::parseIsoDate(value.toStdString());
    if (!day)
        return std::nullopt;
    // Both distances are counted from the first draw, which cancels out and leaves days since
    // 1970: 1970-01-02 gives 1, and so 86400 seconds. Earlier days come out negative.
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
    // The built-in draws alone, without the saved ones over them: the versions are told apart
    // against this base, and its draw count decides between "built-in again" and "week removed".
    const DrawHistory base = builtInHistory();
    SavedDraws saved = SavedDraws::at(drawStorePath());
    const DrawStore::Changes changes = saved.listChanges(base, since);
    // A store that cannot be read ends the command, as the listing has no other source to fall
    // back on.
    if (!changes.ok())
        return Refusal{"lotto648 log: " + savedDrawsPath() + ": " + storeReason(changes.error)};
    return Output{listingText(changes.changes, base.drawCount(), json)};
}

} // namespace

const Subcommand logCommand{
    .name = "log",
    .synopsis = "log [--since DAY]",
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
