#include "subcommand.h"

#include "command_line.h"
#include "command_output.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <optional>

namespace lotto::cli {

namespace {

// `arguments` with the options and their values first and every other word after a "--", so
// that the parser takes a word such as "-1" for an argument; the arguments keep their order.
// An option that lacks its value leaves the words as they are, for the parser to say so.
QStringList withNegativeNumbersAsArguments(const QStringList& arguments,
                                           const QList<QCommandLineOption>& options)
{
    static const QRegularExpression negativeNumber(QStringLiteral("^-[0-9]+$"));
    const auto takesValue = [&options](const QString& name) {
        return std::any_of(options.begin(), options.end(), [&name](const QCommandLineOption& o) {
            return !o.valueName().isEmpty() && o.names().contains(name);
        });
    };
    QStringList optionWords, others;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (word == "--") {
            others += arguments.mid(i + 1);
            break;
        }
        if (!word.startsWith('-') || word == "-" || negativeNumber.match(word).hasMatch()) {
            others += word;
            continue;
        }
        optionWords += word;
        const QString name = word.mid(word.startsWith("--") ? 2 : 1);
        if (!name.contains('=') && takesValue(name)) {
            if (i + 1 == arguments.size())
                return arguments;
            optionWords += arguments[++i];
        }
    }
    return optionWords + QStringList{"--"} + others;
}

// The arguments after the command's name, parsed with the row's options and -h/--help.
std::optional<QString> parse(QCommandLineParser& parser, const Subcommand& command,
                             const QStringList& arguments)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption({"h", "help"}, "help"));
    const QList<QCommandLineOption> options = command.options();
    parser.addOptions(options);
    const QStringList words = command.negativeNumbersAreArguments
                                  ? withNegativeNumbersAsArguments(arguments, options)
                                  : arguments;
    if (!parser.parse(QStringList{QStringLiteral("lotto648 ") + command.name} + words))
        return parser.errorText();
    return std::nullopt;
}

int finish(const Subcommand& command, const Ending& ending)
{
    if (const auto* error = std::get_if<UsageError>(&ending))
        return usage(command.name, error->message);
    if (const auto* refusal = std::get_if<Refusal>(&ending)) {
        complain(refusal->message);
        return exitRefused;
    }
    const Output& output = std::get<Output>(ending);
    if (auto written = writeOut(output.file, output.bytes)) {
        const QString failure = QStringLiteral("lotto648 ") + command.name + ": " + *written;
        if (!output.kept) {
            complain(failure);
            return exitRefused;
        }
        complain(failure + "; the " + command.name +
                 " was done all the same, only its report is missing");
    }
    return exitSuccess;
}

} // namespace

int usage(const QString& command, const QString& message)
{
    const QString name = command.isEmpty() ? "lotto648" : "lotto648 " + command;
    complain(name + ": " + message);
    complain(command.isEmpty() ? "Try 'lotto648 --help'." : "Try 'lotto648 help " + command + "'.");
    return exitUsage;
}

int showText(const QString& text)
{
    if (auto failure = writeOut("-", text.toLocal8Bit())) {
        complain("lotto648: " + *failure);
        return exitRefused;
    }
    return exitSuccess;
}

int runSubcommand(const Subcommand& command, const QStringList& arguments, int argc, char** argv)
{
    // The lone application object of the run, unless the command makes its window platform or
    // needs none.
    std::optional<QCoreApplication> application;
    if (command.runsWithoutApplication) {
        // As an application object does: the system's messages in the user's language, and in
        // UTF-8, which is what Qt reads them as.
        std::setlocale(LC_MESSAGES, "");
        if (!std::setlocale(LC_CTYPE, "") || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
            std::setlocale(LC_CTYPE, "C.UTF-8");
    } else if (!command.makesItsOwnApplication) {
        application.emplace(argc, argv);
        QCoreApplication::setApplicationName("lotto648");
    }
    QCommandLineParser parser;
    if (auto error = parse(parser, command, arguments))
        return usage(command.name, *error);
    if (parser.isSet("help"))
        return showText(command.help());
    return finish(command, command.run({parser, argc, argv}));
}

} // namespace lotto::cli
