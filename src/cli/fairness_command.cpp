/*
 * Turns the options into a range of weeks and a seed, reads the known history and builds one
 * report from it, which is then printed as text or JSON. The option readers return either a value
 * or a usage error, and these are settled before the store is read, so a mistyped command costs no
 * work. The simulation writes into the report, so it has to run before the report is printed. The
 * picture is drawn from the same report and is written out before the printed result is handed
 * back.
 */
#include "command_output.h"
#include "command_store.h"
#include "core/fairness_analysis.h"
#include "data/draw_calendar.h"
#include "fairness_picture.h"
#include "subcommands.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <optional>

namespace lotto::cli {

namespace {

// The 10000 histories and the seed 648 are plain text here; a change of fairnessSimulatedHistories
// or defaultFairnessSeed needs one in these lines too.
const char* const fairnessHelp =
    "Usage: lotto648 fairness [--since YYYY-MM-DD] [--until YYYY-MM-DD] [--json] [--seed N]\n"
    "                         [--simulate] [--picture FILE.png]\n"
    "\n"
    "Tells whether the draws give any evidence that the draw is not fair (weeks without a draw\n"
    "are left out). For each number its count against the expected 6N/48 and Pearson's\n"
    "chi-square, whose law for six different numbers a draw is 42/47 chi-square(47); for the\n"
    "1128 pairs their chi-square under its law, 105/23 chi-square(47) + 287/345\n"
    "chi-square(1080), the pairs never drawn together and the largest pair count; the gaps\n"
    "between two appearances of a number against the geometric law of mean 7; each number's\n"
    "current absence with the chance (7/8)^k of one as long, and the chance that the longest\n"
    "of the 48 is as long as it is. Then, in words, what it means at the 5 % and 1 % levels.\n"
    "A number is never \"due\".\n"
    "\n"
    "Options:\n"
    "  --since YYYY-MM-DD  only the draws on or after that day\n"
    "  --until YYYY-MM-DD  only the draws on or before that day\n"
    "  --json              print the same as one JSON object\n"
    "  --simulate          also simulate the pairs' p-value over 10000 fair histories of the\n"
    "                      same length, on every core, with its standard error\n"
    "  --seed N            the seed of the simulation (648 unless given): the same history and\n"
    "                      seed give the same report\n"
    "  --picture FILE.png  also draw the counts against the expected count and the band that a\n"
    "                      fair draw keeps 95 % of them in, without a display\n";

// The archive index of the first draw on or after `--since`, or of the first draw after
// `--until`, or the usage error of the option.
std::variant<long long, UsageError> weekOption(const QCommandLineParser& parser,
                                               const QString& name, long long otherwise)
{
    // The caller passes the bound that leaves its side of the range open, so an absent option
    // needs no special case further on.
    if (!parser.isSet(name))
        return otherwise;
    const auto day = DrawCalendar::parseIsoDate(parser.value(name).toStdString());
    if (!day)
        return UsageError{quoted(parser.value(name)) + " is not a date YYYY-MM-DD"};
    // The result for --until is an exclusive end. If a Saturday's draw has index 10, --until on
    // that Saturday gives 11 and keeps it, while --until on the Friday before gives 10 and leaves
    // it out; --since gives 10 for both days.
    const long long first = DrawCalendar::firstDrawIndexFrom(*day);
    // --until counts its own day: a Saturday's draw is in.
    if (name == "until")
        return first + (DrawCalendar::drawIndexOn(*day) ? 1 : 0);
    return first;
}

// Read even when --simulate is not given, so a malformed seed is a usage error either way.
std::variant<std::uint64_t, UsageError> seedOption(const QCommandLineParser& parser)
{
    if (!parser.isSet("seed"))
        return defaultFairnessSeed;
    bool ok = false;
    // `ok` turns false both for text that is no number and for a number above 2^64 - 1, so one
    // check covers both.
    const qulonglong seed = parser.value("seed").toULongLong(&ok);
    if (!ok)
        return UsageError{"the seed must be a whole number from 0 to 2^64 - 1, not " +
                          quoted(parser.value("seed"))};
    return static_cast<std::uint64_t>(seed);
}

// The PNG of the picture, drawn on the offscreen platform: no display is needed.
QByteArray pictureBytes(const FairnessReport& report, int argc, char** argv)
{
    // Qt picks its platform when the application object is constructed, so the variable has to be
    // set before the next line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc, which therefore has to outlive it; the parameter
    // does, as the application ends with this function.
    QGuiApplication application(argc, argv);
    QByteArray png;
    // Encoded in memory, so that writing the file and reporting its failure are left to writeOut.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    fairnessPicture(report).save(&buffer, "PNG");
    return png;
}

Ending runFairness(const Invocation& invocation)
{
    const QCommandLineParser& parser = invocation.parser;
    if (!parser.positionalArguments().isEmpty())
        return UsageError{"fairness takes no arguments, only options"};
    const auto first = weekOption(parser, "since", 0);
    // 2^40 weeks lie far beyond any date, so this end cuts nothing off.
    const auto end = weekOption(parser, "until", 1LL << 40);
    const auto seed = seedOption(parser);
    // The three variants hold different values but share the error type, so their pointers fit one
    // list. With several bad options the first in this order is reported.
    for (const auto* error : {std::get_if<UsageError>(&first), std::get_if<UsageError>(&end),
                              std::get_if<UsageError>(&seed)})
        if (error)
            return *error;
    if (parser.isSet("picture") && parser.value("picture").isEmpty())
        return UsageError{"the picture file has no name"};

    // A store that cannot be read does not stop the report: the complaint is made and the built-in
    // draws are judged alone.
    const KnownHistory known = knownHistory();
    if (!known.problem.isEmpty())
        complain(known.problem + " (judging the built-in history)");
    FairnessReport report =
        fairnessReport(known.history, std::get<long long>(first), std::get<long long>(end));
    if (parser.isSet("simulate"))
        simulatePairs(report, fairnessSimulatedHistories, std::get<std::uint64_t>(seed));
    // A picture that cannot be written ends the command with a refusal, and the report is then not
    // printed.
    if (parser.isSet("picture")) {
        const QByteArray png = pictureBytes(report, invocation.argc, invocation.argv);
        if (auto failure = writeOut(parser.value("picture"), png))
            return Refusal{"lotto648 fairness: " + *failure};
    }
    // The JSON is told whether the saved draws could be read; the text form is not given that
    // flag.
    const std::string text =
        parser.isSet("json") ? fairnessJson(report, known.problem.isEmpty()) : fairnessText(report);
    return Output{QByteArray::fromStdString(text)};
}

} // namespace

const Subcommand fairnessCommand{
    .name = "fairness",
    .synopsis = "fairness",
    .summary = "tell whether the draws give any evidence that the draw is not fair",
    .help = [] { return QString(fairnessHelp); },
    .options =
        [] {
            // An option with a value name as its third argument takes a value; `json` and
            // `simulate` have none and are plain switches.
            return QList<QCommandLineOption>{
                QCommandLineOption("since", "since", "YYYY-MM-DD"),
                QCommandLineOption("until", "until", "YYYY-MM-DD"),
                QCommandLineOption("json"),
                QCommandLineOption("simulate"),
                QCommandLineOption("seed", "seed", "N"),
                QCommandLineOption("picture", "picture", "FILE.png"),
            };
        },
    // The report needs no application object; the picture makes its own offscreen platform.
    .runsWithoutApplication = true,
    .run = runFairness,
};

} // namespace lotto::cli
