/*
 * Saves the draw of one week given on the command line. runAdd reads the arguments, takes hold of
 * the store, loads the history, lets planImport decide between a new week, a correction, no change
 * and a refusal, and saves the weeks of that plan. The store is held before the history is read,
 * so that the plan is not made from a history that another command is still changing. Each refusal
 * before saveChange leaves the store as it was.
 */
#include "command_output.h"
#include "command_store.h"
#include "core/history_import_analysis.h"
#include "data/draw_calendar.h"
#include "data/draw_csv.h"
#include "data/message_text.h"
#include "subcommands.h"

#include <QCommandLineParser>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lotto::cli {

namespace {

const char* const addHelp =
    "Usage: lotto648 add YYYY-MM-DD N1 N2 N3 N4 N5 N6 [--replace]\n"
    "\n"
    "Saves the draw of one Saturday: the next new week, or a correction of a known week, which\n"
    "needs --replace. The numbers are six different numbers from 1 to 48, or six zeros for a\n"
    "week without a draw. The draw is on disk when the command ends; lotto648 log lists it and\n"
    "lotto648 undo takes it back. The command refuses while the program's windows are open.\n"
    "\n"
    "Options:\n"
    "  --replace         save a known week with other numbers as a correction\n";

// The week and draw the arguments name, read by the same function as a line of an import's
// file, so that the rules and their words are the same.
std::variant<CsvLine, Refusal> readWeek(const QStringList& arguments)
{
    // The views in fields point into these strings, so the vector must be complete before they are
    // made and must outlive the call to readDrawLine.
    std::vector<std::string> words;
    for (const QString& argument : arguments)
        words.push_back(argument.toStdString());
    const std::vector<std::string_view> fields(words.begin(), words.end());
    CsvLine line = readDrawLine(fields);
    if (!line.ok())
        return Refusal{"lotto648 add: " + QString::fromStdString(line.reason)};
    return line;
}

// An empty draw is put in words instead of as a row of zeros. The inner call needs its lotto::
// prefix, as the plain name would find this function.
QString numbersText(const Draw& draw)
{
    if (draw.isEmpty())
        return "no draw (six zeros)";
    return QString::fromStdString(lotto::numbersText(draw.numbers, " "));
}

// Needs a plan with at least one week, which runAdd ensures by answering an empty plan earlier.
// `before` is read for a correction only; for a new week it is an empty draw.
QString savedText(const ImportPlan& plan, int week, const Draw& before)
{
    const QString date = QString::fromStdString(DrawCalendar::drawDateText(week));
    const Draw& draw = plan.weeks.front().draw;
    if (plan.added)
        return "added the draw of " + date + ": " + numbersText(draw);
    return "corrected the draw of " + date + " to " + numbersText(draw) + " (it was " +
           numbersText(before) + ")";
}

Ending runAdd(const Invocation& invocation)
{
    const QStringList arguments = invocation.parser.positionalArguments();
    // One date and the numbers of a draw: seven arguments in all.
    if (arguments.size() != 1 + numbersPerDraw)
        return UsageError{"a date and six numbers, not " + QString::number(arguments.size()) +
                          (arguments.size() == 1 ? " argument" : " arguments")};
    auto read = readWeek(arguments);
    if (auto* refusal = std::get_if<Refusal>(&read))
        return *refusal;
    const int week = std::get<CsvLine>(read).week;
    const Draw draw = storedOrder(std::get<CsvLine>(read).draw, VersionSource::add);

    // Lives until runAdd returns, so the store stays held from before the history is read until
    // after the save.
    HeldStore held;
    if (auto refusal = holdStore(held, "add"))
        return Refusal{*refusal};
    KnownHistory known = writableHistory();
    // A history that could not be read in full is no base for a save, so the command stops here,
    // where the check command merely warns and goes on.
    if (!known.problem.isEmpty())
        return Refusal{known.problem + "; the add saves nothing"};
    // Weeks count from 0, so the number of known draws is also the index of the next new week.
    // With 3 draws the known weeks are 0 to 2: week 3 is an addition, and week 4 is refused
    // because week 3 would be missing.
    const int next = known.history.drawCount();
    if (week > next)
        return Refusal{"lotto648 add: the week of " +
                       QString::fromStdString(DrawCalendar::drawIsoDate(week)) +
                       " is not the next new week, " +
                       QString::fromStdString(DrawCalendar::drawIsoDate(next)) +
                       ": the weeks between would be missing"};
    const ImportPlan plan =
        planImport(known.history, {draw}, invocation.parser.isSet("replace"), week);
    if (!plan.ok())
        return Refusal{"lotto648 add: " + QString::fromStdString(plan.refusal)};
    const QString date = QString::fromStdString(DrawCalendar::drawDateText(week));
    // A plan without weeks and without a refusal means that the known draw is the same. Nothing is
    // written, and the output lacks the closing true that marks a saved change below.
    if (plan.weeks.empty())
        return Output{("unchanged: the draw of " + date + " is already " +
                       numbersText(known.history.drawAt(week)) + "\n")
                          .toLocal8Bit()};
    // Copied before saveChange, which is handed the history and may alter it. A new week has no
    // entry to read, hence the empty draw.
    const Draw before = week < next ? known.history.drawAt(week) : Draw{};
    if (auto failure = saveChange(known, "add", plan.weeks, VersionSource::add, "lotto648 add: "))
        return Refusal{*failure};
    return Output{(savedText(plan, week, before) + "\n").toLocal8Bit(), "-", true};
}

} // namespace

const Subcommand addCommand{
    .name = "add",
    .synopsis = "add DATE N1..N6",
    .summary = "save one week's draw: the next new week, or a correction",
    .help = [] { return QString(addHelp); },
    .options = [] { return QList<QCommandLineOption>{QCommandLineOption("replace")}; },
    .negativeNumbersAreArguments = true,
    .runsWithoutApplication = true,
    .run = runAdd,
};

} // namespace lotto::cli
