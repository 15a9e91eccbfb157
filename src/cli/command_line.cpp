/*
 * Picks what to run from the first argument: a help or version option, or a subcommand found by
 * name in one table. The same table gives the lines of the help text, so a command added to it is
 * both listed and found. Arguments after the name go unexamined to runSubcommand.
 */
#include "command_line.h"

#include "command_output.h"
#include "subcommands.h"

#include <QCommandLineParser>
#include <QStringList>
#include <array>
#include <csignal>

namespace lotto::cli {

namespace {

// Declared ahead because of a circle: helpCommand needs these two functions, they read the table,
// and the table holds helpCommand.
QString programHelp();

Ending runHelp(const Invocation& invocation);

const Subcommand helpCommand{
    .name = "help",
    .synopsis = "help [COMMAND]",
    .summary = "show this text, or the details of one command",
    .help = programHelp,
    .options = [] { return QList<QCommandLineOption>{}; },
    .run = runHelp,
};

// Every subcommand, in the order the help lists them.
const std::array<const Subcommand*, 10> subcommands{
    &exportCommand, &importCommand, &addCommand,   &logCommand,      &undoCommand,
    &redoCommand,   &renderCommand, &checkCommand, &fairnessCommand, &helpCommand,
};

// The name must match exactly, case included; an unknown one gives null. The loop dereferences
// each entry, so the length given for the array must equal the number of its commands: a larger
// one would leave null pointers at the end.
const Subcommand* find(const QString& name)
{
    for (const Subcommand* command : subcommands)
        if (name == command->name)
            return command;
    return nullptr;
}

// "  export [FILE]     write ...": the synopsis in a column of 18 characters.
QString helpLine(const QString& left, const QString& right)
{
    // "export [FILE]" has 13 characters and gets 4 spaces of padding plus the separate one. A
    // synopsis longer than 17 is not cut; it pushes its summary to the right, still one space
    // apart.
    return "  " + left.leftJustified(17) + ' ' + right + '\n';
}

QString programHelp()
{
    QString text =
        "Usage: lotto648 [COMMAND [ARGUMENTS]]\n"
        "\n"
        "Without a command, lotto648 opens the Marvane 'Lotto 6/48' Analyzer's windows.\n"
        "\n"
        "Commands:\n";
    for (const Subcommand* command : subcommands)
        text += helpLine(command->synopsis, command->summary);
    return text +
           "\n"
           "Options:\n" +
           helpLine("-h, --help", "show this text") +
           helpLine("-v, --version", "show the program's version") +
           "\n"
           "Exit status: 0 on success, 1 when input is refused or a write fails, 2 when the "
           "command\n"
           "line is wrong.\n"
           "\n"
           "The keys of every window: 'man lotto648', section KEYS (also in the README).\n";
}

// Shows the help of the named command without running it. `help help` gives the general text, as
// that is the help text of helpCommand itself.
Ending runHelp(const Invocation& invocation)
{
    const QStringList names = invocation.parser.positionalArguments();
    if (names.size() > 1)
        return UsageError{"one COMMAND only"};
    if (names.isEmpty())
        return Output{programHelp().toLocal8Bit()};
    if (const Subcommand* command = find(names.front()))
        return Output{command->help().toLocal8Bit()};
    return UsageError{"no command " + quoted(names.front())};
}

} // namespace

std::span<const Subcommand* const> subcommandTable()
{
    // The span views a constant array that lasts as long as the program, so callers may keep it.
    return subcommands;
}

int runCommandLine(int argc, char** argv)
{
    // A reader that went away (a closed pipe) is a failed write like any other: the command
    // says so and ends in order, and work it has already saved is not hidden by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.isEmpty())
        return usage({}, "no command");
    // Taking the name out leaves just the command's own arguments in the list. An option such as
    // --help is therefore answered here only in first place; after a command name it is passed on
    // with the rest.
    const QString name = arguments.takeFirst();
    if (name == "-h" || name == "--help")
        return showText(programHelp());
    if (name == "-v" || name == "--version")
        return showText("lotto648 " LOTTO_VERSION "\n");
    if (const Subcommand* command = find(name))
        return runSubcommand(*command, arguments, argc, argv);
    if (name.startsWith('-'))
        return usage({}, "unknown option " + quoted(name));
    return usage({}, "no command " + quoted(name));
}

} // namespace lotto::cli
