#include "command_store.h"
#include "core/history_import_analysis.h"
#include "data/draw_csv.h"
#include "subcommands.h"

#include <QCommandLineParser>
#include <QFile>
#include <optional>
#include <variant>

namespace lotto::cli {

namespace {

const char* const importHelp =
    "Usage: lotto648 import FILE [--replace] [--dry-run]\n"
    "\n"
    "Reads draws in the CSV form that export writes (- reads standard input) and saves them, all\n"
    "or none, in one transaction. The file may hold the whole history or only some weeks, such\n"
    "as those since the latest saved draw, as long as its first week is a known week or the\n"
    "next new one and its weeks follow each other. Weeks after the latest known one are added;\n"
    "a week of six zeros is kept as a week without a draw. A known week with the same numbers\n"
    "is left alone; a known week with other numbers stops the import, unless --replace is\n"
    "given. Prints \"added A, corrected C, unchanged U\", or with --dry-run \"would add A,\n"
    "correct C; unchanged U\". A byte order mark and CR LF line ends are accepted. The import\n"
    "refuses while the program's windows are open.\n"
    "\n"
    "Options:\n"
    "  --replace         apply known weeks with other numbers as corrections\n"
    "  --dry-run         print what the import would do, and save nothing\n";

// A history file holds at most one line for every week the calendar can date, some 30 bytes
// each; anything much larger is not one, and is refused before it is read into memory.
constexpr qint64 largestHistoryFile = 1 << 20;

// The text of FILE, or of standard input for "-", or why it cannot be had.
std::variant<QByteArray, QString> readIn(const QString& file, const QString& name)
{
    QFile in;
    const bool opened = file == "-" ? in.open(stdin, QIODevice::ReadOnly)
                                    : (in.setFileName(file), in.open(QIODevice::ReadOnly));
    if (!opened)
        return name + ": " + in.errorString();
    // A pipe hands its text over in pieces.
    QByteArray text;
    while (text.size() <= largestHistoryFile) {
        const QByteArray piece = in.read(largestHistoryFile + 1 - text.size());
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
std::variant<CsvReadResult, Refusal> readDraws(const QString& file, const QString& name)
{
    auto read = readIn(file, name);
    if (auto* failure = std::get_if<QString>(&read))
        return Refusal{*failure};
    const QByteArray& bytes = std::get<QByteArray>(read);
    if (bytes.isEmpty())
        return Refusal{name + ":1: the file is empty"};
    const CsvReadResult csv =
        readDrawCsv(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                    CsvStart::anySaturday);
    if (!csv.ok())
        return Refusal{name + ":" + QString::number(csv.errorLine) + ": " +
                       QString::fromStdString(csv.reason)};
    return csv;
}

Ending runImport(const Invocation& invocation)
{
    const QCommandLineParser& parser = invocation.parser;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return UsageError{files.isEmpty() ? "which FILE? (- reads standard input)"
                                          : "one FILE only"};
    const QString& file = files.front();
    const QString name = file == "-" ? "<stdin>" : file;
    auto draws = readDraws(file, name);
    if (auto* refusal = std::get_if<Refusal>(&draws))
        return *refusal;

    const bool dryRun = parser.isSet("dry-run");
    HeldStore held; // a dry run saves nothing, and holds nothing
    if (!dryRun)
        if (auto refusal = holdStore(held, "import"))
            return Refusal{*refusal};
    KnownHistory known = dryRun ? knownHistory() : writableHistory();
    if (!known.problem.isEmpty())
        return Refusal{known.problem + "; the import leaves the file as it is"};
    const CsvReadResult& csv = std::get<CsvReadResult>(draws);
    const ImportPlan plan =
        planImport(known.history, csv.draws, parser.isSet("replace"), csv.firstWeek);
    if (!plan.ok())
        return Refusal{name + ":" + QString::number(plan.refusedLine) + ": " +
                       QString::fromStdString(plan.refusal)};
    if (dryRun) {
        // The store's own rule decides whether the weeks fit, as a save would.
        DrawHistory updated = known.history;
        if (auto problem = applyStoredWeeks(updated, plan.weeks))
            return Refusal{name + ": " + QString::fromStdString(*problem)};
    } else if (!plan.weeks.empty()) {
        if (auto failure =
                saveChange(known, "import", plan.weeks, VersionSource::import, name + ": "))
            return Refusal{*failure};
    }
    // Once the store holds the file's draws, the import has succeeded, summary or not.
    return Output{QByteArray::fromStdString(importSummary(plan, dryRun) + "\n"), "-", !dryRun};
}

} // namespace

const Subcommand importCommand{
    .name = "import",
    .synopsis = "import FILE",
    .summary = "bring in draws from a CSV file in the same form",
    .help = [] { return QString(importHelp); },
    .options =
        [] {
            return QList<QCommandLineOption>{QCommandLineOption("replace"),
                                             QCommandLineOption("dry-run")};
        },
    .run = runImport,
};

} // namespace lotto::cli
