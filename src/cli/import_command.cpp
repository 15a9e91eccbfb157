/*
 * Reads a file of draws whole, parses it, plans the import against the known history and saves the
 * planned weeks as one change. Each step yields its result or a reason, and the first failure ends
 * the run. For a real import the lock is taken before the history is read, so that the plan rests
 * on the same state that the save goes over. A dry run takes no lock and tries the plan on a copy
 * of the history instead.
 */
#include "command_store.h"
#include "core/history_import_analysis.h"
#include "data/draw_csv.h"
#include "data/results_file.h"
#include "subcommands.h"

#include <QCommandLineParser>
#include <QFile>
#include <optional>
#include <variant>

namespace lotto::cli {

namespace {

const char* const importHelp =
    "Usage: lotto648 import FILE [--replace] [--dry-run] [--date-order DMY|MDY|YMD]\n"
    "                            [--date-column FIELD] [--number-columns FIELDS]\n"
    "\n"
    "Reads draws (- reads standard input) and saves them, all or none, in one transaction: the\n"
    "CSV form that export writes, or a results table as pages and spreadsheets keep them. Its\n"
    "fields may be separated by commas, semicolons, tabs or blanks, with a header or none; its\n"
    "dates may read 1997-03-01, 01.03.1997, 03/01/1997, 1 Mar 1997, Saturday 1 March 1997 or\n"
    "Mar 1, 1997; its six numbers may stand in six fields or in one, in any order of weeks.\n"
    "When day and month could be read either way, --date-order says which comes first.\n"
    "\n"
    "The file may hold the whole history or only some weeks, such as those since the latest\n"
    "saved draw, as long as its first week is a known week or the next new one and its weeks\n"
    "follow each other. Weeks after the latest known one are added; a week of six zeros is kept\n"
    "as a week without a draw. A known week with the same numbers is left alone; a known week\n"
    "with other numbers stops the import, unless --replace is given. Prints \"added A,\n"
    "corrected C, unchanged U\", or with --dry-run the layout found, the first and last weeks\n"
    "as they will be saved, and \"would add A, correct C; unchanged U\". A byte order mark and\n"
    "CR LF line ends are accepted. The import refuses while the program's windows are open.\n"
    "\n"
    "Options:\n"
    "  --replace         apply known weeks with other numbers as corrections\n"
    "  --dry-run         print what the import would do, and save nothing\n"
    "  --date-order DMY|MDY|YMD  the order of day, month and year in dates of numbers\n"
    "  --date-column FIELD       the date's field, by header name or by number from 1\n"
    "  --number-columns FIELDS   the six numbers' fields, or the one that holds all six,\n"
    "                            separated by commas\n";

// A history file holds at most one line for every week the calendar can date, some 30 bytes
// each; anything much larger is not one, and is refused before it is read into memory.
constexpr qint64 largestHistoryFile = 1 << 20;

// The text of FILE, or of standard input for "-", or why it cannot be had.
std::variant<QByteArray, QString> readIn(const QString& file, const QString& name)
{
    QFile in;
    // The same QFile serves both sources: standard input is opened through its C stream, any other
    // file by the name set just before.
    const bool opened = file == "-" ? in.open(stdin, QIODevice::ReadOnly)
                                    : (in.setFileName(file), in.open(QIODevice::ReadOnly));
    // A file that cannot be opened is the command's own failure, said as its others are.
    if (!opened)
        return "lotto648 import: " + name + ": " + in.errorString();
    // A pipe hands its text over in pieces.
    QByteArray text;
    // Reads at most one byte past the limit: 1048577 bytes are enough to know that the input is
    // too large, however much more would follow. Input of exactly 1048576 bytes passes, as the
    // last read then asks for one byte and gets none.
    while (text.size() <= largestHistoryFile) {
        const QByteArray piece = in.read(largestHistoryFile + 1 - text.size());
        // An empty piece means the end of the input or a read error; in.error() below tells them
        // apart.
        if (piece.isEmpty())
            break;
        text += piece;
    }
    if (text.size() > largestHistoryFile)
        return name + ": the file is larger than any draw history (" +
               QString::number(largestHistoryFile / 1024) + " KiB at most)";
    if (in.error() != QFileDevice::NoError)
        return name + ": " + in.errorString();
    return text;
}

// The draws of the file, read whole before anything else happens: a FIFO that nobody writes
// to keeps no lock held.
std::variant<ResultsReadResult, Refusal> readDraws(const QString& file, const QString& name,
                                                   const ResultsFileOptions& options)
{
    // `read` owns the bytes that the parser sees through a view, and they go when this function
    // returns, so nothing in the result may point into them.
    auto read = readIn(file, name);
    if (auto* failure = std::get_if<QString>(&read))
        return Refusal{*failure};
    const QByteArray& bytes = std::get<QByteArray>(read);
    if (bytes.isEmpty())
        return Refusal{name + ":1: the file is empty"};
    const ResultsReadResult csv = readResultsFile(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), options);
    if (!csv.ok())
        return Refusal{name + ":" + QString::number(csv.errorLine) + ": " +
                       QString::fromStdString(csv.reason)};
    return csv;
}

// What the options say about the file's layout where it cannot be seen.
std::variant<ResultsFileOptions, UsageError> readOptions(const QCommandLineParser& parser)
{
    ResultsFileOptions options;
    if (parser.isSet("date-order")) {
        // An unknown name leaves dateOrder empty, which separates a wrong value from an option
        // that was not given.
        options.dateOrder = dateOrderNamed(parser.value("date-order").toStdString());
        if (!options.dateOrder)
            return UsageError{"--date-order takes DMY, MDY or YMD"};
    }
    options.dateColumn = parser.value("date-column").toStdString();
    // Empty parts are dropped and blanks around a field are cut, so "3, 4,,5" names the fields 3,
    // 4 and 5. Without the option the list stays empty.
    for (const QString& field : parser.value("number-columns").split(',', Qt::SkipEmptyParts))
        options.numberColumns.push_back(field.trimmed().toStdString());
    // No fields leaves the finding of the numbers to the parser, one means a field that holds all
    // six, and six name one field for each number; any other count is refused before the file is
    // opened.
    if (options.numberColumns.size() != 0 && options.numberColumns.size() != 1 &&
        options.numberColumns.size() != numbersPerDraw)
        return UsageError{"--number-columns names six fields, or one that holds all six"};
    return options;
}

Ending runImport(const Invocation& invocation)
{
    const QCommandLineParser& parser = invocation.parser;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return UsageError{files.isEmpty() ? "which FILE? (- reads standard input)"
                                          : "one FILE only"};
    const QString& file = files.front();
    // For messages only; the file itself is opened by `file`, where "-" keeps its special meaning.
    const QString name = file == "-" ? "<stdin>" : file;
    const auto options = readOptions(parser);
    if (auto* error = std::get_if<UsageError>(&options))
        return *error;
    // Parsing comes before the lock, so a malformed file is refused without touching the store.
    auto draws = readDraws(file, name, std::get<ResultsFileOptions>(options));
    if (auto* refusal = std::get_if<Refusal>(&draws))
        return *refusal;

    const bool dryRun = parser.isSet("dry-run");
    // Declared before `known`, so it is destroyed after it: the session over the store is gone
    // before the lock object is.
    HeldStore held; // a dry run saves nothing, and holds nothing
    if (!dryRun)
        if (auto refusal = holdStore(held, "import"))
            return Refusal{*refusal};
    // The writable history is read under the lock and carries the session that saveChange uses
    // below; the dry run reads without writing.
    KnownHistory known = dryRun ? knownHistory() : writableHistory();
    // Unlike a report, an import cannot go on with the built-in draws alone: weeks that are
    // already saved would look new or changed to the plan.
    if (!known.problem.isEmpty())
        return Refusal{known.problem + "; the import leaves the file as it is"};
    const ResultsReadResult& csv = std::get<ResultsReadResult>(draws);
    // Only plans: each week of the file is weighed against the known history, and `--replace`
    // decides whether a known week with other numbers is a correction or a refusal.
    const ImportPlan plan =
        planImport(known.history, csv.draws, parser.isSet("replace"), csv.firstWeek);
    // The plan counts its own lines; lineOfPlannedLine turns that count into the line of the file,
    // so the message points to where the user has to look.
    if (!plan.ok())
        return Refusal{name + ":" + QString::number(csv.lineOfPlannedLine(plan.refusedLine)) +
                       ": " + QString::fromStdString(plan.refusal)};
    if (dryRun) {
        // The store's own rule decides whether the weeks fit, as a save would.
        DrawHistory updated = known.history;
        // Applied to the copy, so a misfit is reported while `known` stays as it was read.
        if (auto problem = applyStoredWeeks(updated, plan.weeks))
            return Refusal{name + ": " + QString::fromStdString(*problem)};
    } else if (!plan.weeks.empty()) {
        // Reached only when the plan holds weeks: a file whose weeks are all known and equal
        // records no change, and just gets its summary.
        if (auto failure =
                saveChange(known, "import", plan.weeks, VersionSource::import, name + ": "))
            return Refusal{*failure};
    }
    // Once the store holds the file's draws, the import has succeeded, summary or not.
    const std::string found = dryRun ? resultsLayoutText(csv) : std::string();
    return Output{QByteArray::fromStdString(found + importSummary(plan, dryRun) + "\n"), "-",
                  !dryRun};
}

} // namespace

const Subcommand importCommand{
    .name = "import",
    .synopsis = "import FILE",
    .summary = "bring in draws from an export or a results table",
    .help = [] { return QString(importHelp); },
    .options =
        [] {
            // The descriptions are left empty, as the command's help is the text of importHelp.
            return QList<QCommandLineOption>{QCommandLineOption("replace"),
                                             QCommandLineOption("dry-run"),
                                             QCommandLineOption("date-order", "", "DMY|MDY|YMD"),
                                             QCommandLineOption("date-column", "", "FIELD"),
                                             QCommandLineOption("number-columns", "", "FIELDS")};
        },
    .run = runImport,
};

} // namespace lotto::cli
