#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <variant>

class QCommandLineParser;

namespace lotto::cli {

// The exit codes of every subcommand, which the runner alone turns an ending into.
inline constexpr int exitSuccess = 0;
inline constexpr int exitRefused = 1; // input refused, or a write failed
inline constexpr int exitUsage = 2;   // the command line itself is wrong

// How a subcommand ends. The shared runner says it, writes it and turns it into the exit code,
// so that no subcommand has its own closing.
struct Output
{
    QByteArray bytes;
    QString file = "-"; // "-" is standard output
    // The command's work is done and kept (an import's saved draws): a report that cannot be
    // written is said, but the command still succeeds, so that a script does not take the kept
    // work for lost.
    bool kept = false;
};
// Input refused, or something the command needs failed: exit 1.
struct Refusal
{
    QString message;
};
// The command line itself is wrong: said with a pointer to the help, exit 2.
struct UsageError
{
    QString message;
};
using Ending = std::variant<Output, Refusal, UsageError>;

// What a subcommand's run gets: its parsed arguments, and the program's own for an application
// object it makes itself.
struct Invocation
{
    const QCommandLineParser& parser;
    int argc;
    char** argv;
};

// One row of the table of subcommands: the program's help, "help NAME" and the dispatch all
// come from these rows.
struct Subcommand
{
    const char* name;
    const char* synopsis; // as the program's help lists it: "export [FILE]"
    const char* summary;
    QString (*help)(); // the details, for "help NAME" and "NAME --help"
    QList<QCommandLineOption> (*options)();
    // A command that draws windows makes its window platform itself, once its options say how;
    // the others run under a plain application object that the runner makes, unless they say
    // that they need none.
    bool makesItsOwnApplication = false;
    // Words such as "-1" are arguments, not options: a command that takes numbers hears of a
    // negative one rather than of an unknown option.
    bool negativeNumbersAreArguments = false;
    // A command that needs no application object runs without one, as making it costs a short
    // command a good part of its run. It takes the user's locale only for the language of the
    // system's messages, which is all that it would have taken from the application object.
    bool runsWithoutApplication = false;
    Ending (*run)(const Invocation&);
};

// The opening and closing every subcommand shares: parses `arguments` (those after the
// command's name) with the row's options, answers -h and --help with the row's help, runs the
// row, and says and writes what it ended with. Returns the exit code.
int runSubcommand(const Subcommand& command, const QStringList& arguments, int argc, char** argv);

// Says a usage error of `command` ("" for the program as a whole) and returns the exit code 2.
int usage(const QString& command, const QString& message);
// Writes a help or version text to standard output; 0, or 1 with a message when it fails.
int showText(const QString& text);

} // namespace lotto::cli
