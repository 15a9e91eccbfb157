#include "command_line.h"

#include "app/draw_store_location.h"
#include "app/single_instance.h"
#include "app/surface_canvas.h"
#include "core/history_import_analysis.h"
#include "core/ticket_check_analysis.h"
#include "data/draw_calendar.h"
#include "data/draw_csv.h"
#include "data/draw_store.h"
#include "program/program_window_kinds.h"
#include "render_view.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lotto::cli {

namespace {

const QDate firstDrawDay(1990, 5, 5);

// A mistake in the command line: said on standard error with a pointer to the help, exit 2.
struct UsageError
{
    QString command; // empty for the program as a whole
    QString message;
};

void say(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

void complain(const QString& text)
{
    say(stderr, text + '\n');
}

int usage(const UsageError& error)
{
    const QString name = error.command.isEmpty() ? "lotto648" : "lotto648 " + error.command;
    complain(name + ": " + error.message);
    complain(error.command.isEmpty() ? "Try 'lotto648 --help'."
                                     : "Try 'lotto648 help " + error.command + "'.");
    return exitUsage;
}

// --- Help -----------------------------------------------------------------------------------

const char* const programHelp =
    "Usage: lotto648 [COMMAND [ARGUMENTS]]\n"
    "\n"
    "Without a command, lotto648 opens the Marvane 'Lotto 6/48' Analyzer's windows.\n"
    "\n"
    "Commands:\n"
    "  export [FILE]     write the whole draw history, built-in and saved, as CSV\n"
    "  import FILE       bring in draws from a CSV file in the same form\n"
    "  render VIEW       draw the picture of a window into a PNG file, without a display\n"
    "  check N1 .. N6    back-test a ticket against every draw\n"
    "  help [COMMAND]    show this text, or the details of one command\n"
    "\n"
    "Options:\n"
    "  -h, --help        show this text\n"
    "  -v, --version     show the program's version\n"
    "\n"
    "Exit status: 0 on success, 1 when input is refused or a write fails, 2 when the command\n"
    "line is wrong.\n";

const char* const exportHelp =
    "Usage: lotto648 export [FILE]\n"
    "\n"
    "Writes every draw the program knows, the built-in history with the saved draws over it, in\n"
    "the CSV form \"date,n1,n2,n3,n4,n5,n6\": one line per Saturday from 1990-05-05, six zeros\n"
    "for a week without a draw. Without FILE, or with -, the CSV goes to standard output.\n";

const char* const importHelp =
    "Usage: lotto648 import FILE [--replace] [--dry-run]\n"
    "\n"
    "Reads draws in the CSV form that export writes (- reads standard input) and saves them, all\n"
    "or none, in one transaction. Weeks after the latest known one are added; a week of six\n"
    "zeros is kept as a week without a draw. A known week with the same numbers is left alone;\n"
    "a known week with other numbers stops the import, unless --replace is given.\n"
    "Prints \"added A, corrected C, unchanged U\". A byte order mark and CR LF line ends are\n"
    "accepted. The import refuses while the program's windows are open.\n"
    "\n"
    "Options:\n"
    "  --replace         apply known weeks with other numbers as corrections\n"
    "  --dry-run         print what the import would do, and save nothing\n";

const char* const renderHelp =
    "Usage: lotto648 render VIEW -o FILE.png [--period P] [--number N] [--date YYYY-MM-DD]\n"
    "                       [--scale S]\n"
    "\n"
    "Draws the client area of a window, pixel for pixel as the window shows it, into a PNG\n"
    "file. Needs no display. VIEW is one of:\n"
    "  main, frequency-analyzer, regression-analyzer, conjunction-analyzer, overdue-chart,\n"
    "  skipping-table, patterns, random-generator, frequency-chart, trend-graph, entry\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   the PNG file to write\n"
    "  --period P          the time period, 1 (Past 4 Years) to 5 (Past 3 Months); 6 (Since\n"
    "                      May 5, 1990) for the skipping-table\n"
    "  --number N          the number under test, 1 to 48\n"
    "  --date YYYY-MM-DD   the selected draw of frequency-chart, trend-graph and entry\n"
    "  --scale S           the device pixel ratio, 1 to 4 (2 doubles the picture's pixels)\n";

const char* const checkHelp =
    "Usage: lotto648 check N1 N2 N3 N4 N5 N6 [--since YYYY-MM-DD] [--json]\n"
    "\n"
    "Back-tests a ticket of six different numbers from 1 to 48 against every draw (weeks\n"
    "without a draw are left out). Prints for 0 to 6 matches how many draws had them and how\n"
    "many a fair draw would give on average, a chi-square statistic with its p-value (3 to 6\n"
    "matches counted as one class), and every draw with 4 or more matches.\n"
    "\n"
    "Options:\n"
    "  --since YYYY-MM-DD  only the draws on or after that day\n"
    "  --json              print the same as one JSON object\n";

std::optional<const char*> helpOf(const QString& command)
{
    if (command == "export")
        return exportHelp;
    if (command == "import")
        return importHelp;
    if (command == "render")
        return renderHelp;
    if (command == "check")
        return checkHelp;
    if (command == "help")
        return programHelp;
    return std::nullopt;
}

// --- Parsing --------------------------------------------------------------------------------

// Parses the arguments after the command name; help options print the command's help.
struct Parsed
{
    QCommandLineParser parser;
    bool helpShown = false;
};

std::optional<UsageError> parseCommand(Parsed& parsed, const QString& command,
                                       const QStringList& arguments,
                                       const QList<QCommandLineOption>& options)
{
    QCommandLineParser& parser = parsed.parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, "help");
    parser.addOption(help);
    parser.addOptions(options);
    if (!parser.parse(QStringList{"lotto648 " + command} + arguments))
        return UsageError{command, parser.errorText()};
    if (parser.isSet(help)) {
        say(stdout, *helpOf(command));
        parsed.helpShown = true;
    }
    return std::nullopt;
}

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QDate> isoDay(const QString& text)
{
    static const QRegularExpression form("^\\d{4}-\\d{2}-\\d{2}$");
    if (!form.match(text).hasMatch())
        return std::nullopt;
    QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid())
        return std::nullopt;
    return day;
}

QString isoText(int week)
{
    const CalendarDate date = DrawCalendar::drawDate(week);
    return QDate(date.year, date.month, date.day).toString(Qt::ISODate);
}

QString numbersText(const Draw& draw, const QString& separator = " ")
{
    QStringList numbers;
    for (int n : draw.numbers)
        numbers << QString::number(n);
    return numbers.join(separator);
}

// Shortest text that reads back as the same double.
QString real(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// One JSON object, its fields in the order the help describes them.
QString ticketCheckJson(const TicketCheck& result)
{
    QStringList matches, expected, hits;
    for (int k = 0; k <= numbersPerDraw; ++k) {
        matches << QString::number(result.matches[static_cast<std::size_t>(k)]);
        expected << real(result.expected[static_cast<std::size_t>(k)]);
    }
    for (const TicketHit& hit : result.hits)
        hits << "    {\"date\": \"" + isoText(hit.week) + "\", \"numbers\": [" +
                    numbersText(hit.draw, ", ") +
                    "], \"matched\": " + QString::number(hit.matched) + "}";
    return "{\n  \"draws\": " + QString::number(result.draws) + ",\n  \"matches\": [" +
           matches.join(", ") + "],\n  \"expected\": [" + expected.join(", ") +
           "],\n  \"chiSquare\": " + real(result.chiSquare) +
           ",\n  \"pValue\": " + real(result.pValue) + ",\n  \"hits\": [" +
           (hits.isEmpty() ? QString() : "\n" + hits.join(",\n") + "\n  ") + "]\n}\n";
}

// --- The history ----------------------------------------------------------------------------

// The history as the program would start with it: the built-in draws with the saved ones
// over them. `problem` says why the saved draws could not be read, in which case the history
// holds the built-in draws alone.
struct KnownHistory
{
    DrawHistory history;
    QString problem;
};

QString savedDrawsPath()
{
    return QString::fromStdString(drawStorePath());
}

// Reads the saved draws as the program does at start, without writing a byte, not even the
// journal's side files.
KnownHistory knownHistory()
{
    KnownHistory known{builtInHistory(), {}};
    known.history.rebuildRecentTable();
    const SavedDraws saved = SavedDraws::load(drawStorePath(), known.history);
    if (!saved.problem().empty())
        known.problem = "lotto648: " + QString::fromStdString(saved.problem());
    return known;
}

// --- Writing --------------------------------------------------------------------------------

// Writes `bytes` to FILE, whole or not at all, or to standard output for "-". Returns the
// reason of a failure.
std::optional<QString> writeOut(const QString& file, const QByteArray& bytes)
{
    if (file == "-") {
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
        if (std::fflush(stdout) != 0 || std::ferror(stdout))
            return QString("standard output: the write failed");
        return std::nullopt;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return file + ": " + out.errorString();
    return std::nullopt;
}

// --- export ---------------------------------------------------------------------------------

int runExport(const QStringList& arguments)
{
    Parsed parsed;
    if (auto error = parseCommand(parsed, "export", arguments, {}))
        return usage(*error);
    if (parsed.helpShown)
        return exitSuccess;
    const QStringList files = parsed.parser.positionalArguments();
    if (files.size() > 1)
        return usage({"export", "one FILE at most, not " + QString::number(files.size())});

    KnownHistory known = knownHistory();
    if (!known.problem.isEmpty()) {
        // An export without the saved draws would look whole and be wrong.
        complain(known.problem);
        return exitRefused;
    }
    std::vector<Draw> draws;
    for (int week = 0; week < known.history.drawCount(); ++week)
        draws.push_back(known.history.drawAt(week));
    const std::string text = writeDrawCsv(draws);
    if (auto failure = writeOut(files.isEmpty() ? "-" : files.front(),
                                QByteArray(text.data(), static_cast<qsizetype>(text.size())))) {
        complain(*failure);
        return exitRefused;
    }
    return exitSuccess;
}

// --- import ---------------------------------------------------------------------------------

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

int runImport(const QStringList& arguments)
{
    const QCommandLineOption replace("replace"), dryRun("dry-run");
    Parsed parsed;
    if (auto error = parseCommand(parsed, "import", arguments, {replace, dryRun}))
        return usage(*error);
    if (parsed.helpShown)
        return exitSuccess;
    const QCommandLineParser& parser = parsed.parser;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usage(
            {"import", files.isEmpty() ? "which FILE? (- reads standard input)" : "one FILE only"});
    const QString file = files.front();
    const QString name = file == "-" ? "<stdin>" : file;

    // The input is read before the lock is taken, so that a pipe nobody writes to never holds it.
    auto read = readIn(file, name);
    if (auto* failure = std::get_if<QString>(&read)) {
        complain(*failure);
        return exitRefused;
    }

    // The running program keeps the history in memory: saved under it, the draws would be lost
    // to its view, and its next save would rest on a stale history. A dry run saves nothing.
    std::optional<SingleInstance> instance;
    if (!parser.isSet(dryRun)) {
        instance.emplace(SingleInstance::Presence::quiet);
        if (!instance->isFirst()) {
            complain("lotto648 import: the program is running; close it first, so that its "
                     "history does not go stale");
            return exitRefused;
        }
    }
    const std::string_view text(std::get<QByteArray>(read).constData(),
                                static_cast<std::size_t>(std::get<QByteArray>(read).size()));
    if (text.empty()) {
        complain(name + ":1: the file is empty");
        return exitRefused;
    }
    const CsvReadResult csv = readDrawCsv(text);
    if (!csv.ok()) {
        complain(name + ":" + QString::number(csv.errorLine) + ": " +
                 QString::fromStdString(csv.reason));
        return exitRefused;
    }

    KnownHistory known = knownHistory();
    if (!known.problem.isEmpty()) {
        complain(known.problem + "; the import leaves the file as it is");
        return exitRefused;
    }
    const ImportPlan plan = planImport(known.history, csv.draws, parser.isSet(replace));
    if (!plan.ok()) {
        complain(name + ":" + QString::number(plan.refusedLine) + ": " +
                 QString::fromStdString(plan.refusal));
        return exitRefused;
    }
    // The store's own rule decides whether the weeks fit, before anything is written.
    DrawHistory updated = known.history;
    if (auto problem = applyStoredWeeks(updated, plan.weeks)) {
        complain(name + ": " + QString::fromStdString(*problem));
        return exitRefused;
    }

    if (!parser.isSet(dryRun) && !plan.weeks.empty()) {
        const QString path = savedDrawsPath();
        createDrawStoreFolder();
        DrawStore::Opened opened = DrawStore::openForWriting(drawStorePath());
        if (!opened.store) {
            complain("lotto648 import: " + path + ": " + QString::fromStdString(opened.error));
            return exitRefused;
        }
        if (auto failed = opened.store->saveWeeks(plan.weeks)) {
            complain("lotto648 import: nothing was saved in " + path + ": " +
                     QString::fromStdString(*failed));
            return exitRefused;
        }
    }
    if (auto failure = writeOut("-", QByteArray::fromStdString(importSummary(plan) + "\n"))) {
        complain(*failure);
        return exitRefused;
    }
    return exitSuccess;
}

// --- render ---------------------------------------------------------------------------------

int runRender(int argc, char** argv, const QStringList& arguments)
{
    const QCommandLineOption output({"o", "output"}, "png", "FILE");
    const QCommandLineOption period("period", "period", "P");
    const QCommandLineOption number("number", "number", "N");
    const QCommandLineOption date("date", "date", "YYYY-MM-DD");
    const QCommandLineOption scale("scale", "scale", "S");
    Parsed parsed;
    if (auto error =
            parseCommand(parsed, "render", arguments, {output, period, number, date, scale}))
        return usage(*error);
    if (parsed.helpShown)
        return exitSuccess;
    const QCommandLineParser& parser = parsed.parser;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        return usage({"render", positional.isEmpty() ? "which VIEW?" : "one VIEW only"});

    RenderRequest request;
    if (auto view = renderableView(positional.front().toStdString()))
        request.view = *view;
    else
        return usage({"render", "no view \"" + positional.front() + "\""});
    if (!parser.isSet(output))
        return usage({"render", "where to? (-o FILE.png)"});
    const QString file = parser.value(output);
    if (file.isEmpty())
        return usage({"render", "the output file has no name"});
    for (const auto& [option, field] :
         {std::pair{&period, &request.period}, {&number, &request.number}}) {
        if (!parser.isSet(*option))
            continue;
        *field = wholeNumber(parser.value(*option));
        if (!*field)
            return usage({"render", "\"" + parser.value(*option) + "\" is not a whole number"});
    }
    if (parser.isSet(date)) {
        const std::optional<QDate> day = isoDay(parser.value(date));
        if (!day)
            return usage({"render", "\"" + parser.value(date) + "\" is not a date YYYY-MM-DD"});
        const qint64 days = firstDrawDay.daysTo(*day);
        if (days % 7 != 0)
            return usage({"render", parser.value(date) + " is not a Saturday"});
        if (days < 0)
            return usage({"render", parser.value(date) + " lies before the first draw, " +
                                        firstDrawDay.toString(Qt::ISODate)});
        request.week =
            static_cast<int>(std::min<qint64>(days / 7, DrawHistory::maximumDrawCount()));
    }
    double ratio = 1;
    if (parser.isSet(scale)) {
        bool ok = false;
        ratio = parser.value(scale).toDouble(&ok);
        if (!ok || !(ratio >= 1 && ratio <= 4))
            return usage({"render", "the scale must be a number from 1 to 4, not \"" +
                                        parser.value(scale) + "\""});
    }

    KnownHistory known = knownHistory();
    if (!known.problem.isEmpty())
        complain(known.problem + " (drawing the built-in history)");
    if (auto problem = renderProblem(known.history, request))
        return usage({"render", QString::fromStdString(*problem)});

    // No display: the offscreen platform, at the requested pixel ratio, whatever the desktop
    // around says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio));
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    // The platform's notes (no raise() offscreen and the like) are no concern of the user's;
    // only real failures are said.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            complain("lotto648 render: " + text);
    });
    QApplication app(argc, argv);
    QApplication::setApplicationName("lotto648");
    QApplication::setFont(programFont());
    ProgramWindowKinds kinds;
    auto rendered = renderView(std::move(known.history), request, kinds);
    if (auto* reason = std::get_if<std::string>(&rendered)) {
        complain("lotto648 render: " + QString::fromStdString(*reason));
        return exitRefused;
    }
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        std::get<QImage>(rendered).save(&buffer, "PNG");
    }
    if (auto failure = writeOut(file, png)) {
        complain(*failure);
        return exitRefused;
    }
    return exitSuccess;
}

// --- check ----------------------------------------------------------------------------------

int runCheck(const QStringList& arguments)
{
    const QCommandLineOption since("since", "since", "YYYY-MM-DD");
    const QCommandLineOption json("json");
    Parsed parsed;
    if (auto error = parseCommand(parsed, "check", arguments, {since, json}))
        return usage(*error);
    if (parsed.helpShown)
        return exitSuccess;
    const QCommandLineParser& parser = parsed.parser;

    std::vector<int> numbers;
    for (const QString& text : parser.positionalArguments()) {
        const std::optional<int> number = wholeNumber(text);
        if (!number)
            return usage({"check", "\"" + text + "\" is not a number"});
        numbers.push_back(*number);
    }
    if (auto problem = ticketProblem(numbers))
        return usage({"check", QString::fromStdString(*problem)});
    Draw ticket;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        ticket.numbers[i] = static_cast<std::uint8_t>(numbers[i]);

    int firstWeek = 0;
    QDate firstSaturday = firstDrawDay;
    if (parser.isSet(since)) {
        const std::optional<QDate> day = isoDay(parser.value(since));
        if (!day)
            return usage({"check", "\"" + parser.value(since) + "\" is not a date YYYY-MM-DD"});
        // The draws from the first Saturday on or after the day.
        const qint64 weeks = std::max<qint64>(0, (firstDrawDay.daysTo(*day) + 6) / 7);
        firstSaturday = firstDrawDay.addDays(7 * weeks);
        firstWeek = static_cast<int>(std::min<qint64>(weeks, DrawHistory::maximumDrawCount()));
    }

    KnownHistory known = knownHistory();
    if (!known.problem.isEmpty())
        complain(known.problem + " (checking against the built-in history)");
    const TicketCheck result = checkTicket(known.history, ticket, firstWeek);

    QString text;
    if (parser.isSet(json)) {
        text = ticketCheckJson(result);
    } else {
        text = "Ticket " + numbersText(ticket) + " against " + QString::number(result.draws) +
               (result.draws == 1 ? " draw" : " draws");
        if (firstWeek > 0)
            text += " since " + firstSaturday.toString(Qt::ISODate);
        text += "\n\nmatched     draws   expected\n";
        for (int k = 0; k <= numbersPerDraw; ++k)
            text += QString("%1 %2 %3\n")
                        .arg(k, 7)
                        .arg(result.matches[static_cast<std::size_t>(k)], 9)
                        .arg(result.expected[static_cast<std::size_t>(k)], 10, 'f', 2);
        text += QString("\nchi-square %1 with %2 degrees of freedom (3 to 6 matches as one "
                        "class), p-value %3\n")
                    .arg(result.chiSquare, 0, 'f', 3)
                    .arg(result.degreesOfFreedom)
                    .arg(result.pValue, 0, 'f', 4);
        if (result.hits.empty())
            text += "\nNo draw matched 4 or more numbers.\n";
        else
            text += "\nDraws with 4 or more matches:\n";
        for (const TicketHit& hit : result.hits)
            text += "  " + isoText(hit.week) + "  " + numbersText(hit.draw) + "  (" +
                    QString::number(hit.matched) + " matched)\n";
    }
    if (auto failure = writeOut("-", text.toUtf8())) {
        complain(*failure);
        return exitRefused;
    }
    return exitSuccess;
}

} // namespace

int runCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.isEmpty())
        return usage({{}, "no command"});
    const QString command = arguments.takeFirst();

    if (command == "-h" || command == "--help") {
        say(stdout, programHelp);
        return exitSuccess;
    }
    if (command == "-v" || command == "--version") {
        say(stdout, "lotto648 " LOTTO_VERSION "\n");
        return exitSuccess;
    }
    if (command == "help") {
        if (arguments.isEmpty()) {
            say(stdout, programHelp);
            return exitSuccess;
        }
        if (arguments.size() > 1)
            return usage({"help", "one COMMAND only"});
        if (auto help = helpOf(arguments.front())) {
            say(stdout, *help);
            return exitSuccess;
        }
        return usage({"help", "no command \"" + arguments.front() + "\""});
    }

    // The lone application object of the run: the window platform only for render.
    if (command == "render")
        return runRender(argc, argv, arguments);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("lotto648");
    if (command == "export")
        return runExport(arguments);
    if (command == "import")
        return runImport(arguments);
    if (command == "check")
        return runCheck(arguments);
    if (command.startsWith('-'))
        return usage({{}, "unknown option \"" + command + "\""});
    return usage({{}, "no command \"" + command + "\""});
}

} // namespace lotto::cli
