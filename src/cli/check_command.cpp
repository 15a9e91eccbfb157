/*
 * Compares a ticket with the known draws and prints the result as text or JSON. ticketOf turns the
 * arguments into a ticket or a usage error, runCheck turns --since into a draw index, and
 * checkTicket does the counting. The command reads the history without holding the store, so it
 * also runs beside a writer. A problem with the saved draws is reported on standard error and does
 * not stop the check.
 */
#include "command_output.h"
#include "command_store.h"
#include "core/ticket_check_analysis.h"
#include "data/draw_calendar.h"
#include "subcommands.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <vector>

namespace lotto::cli {

namespace {

const char* const checkHelp =
    "Usage: lotto648 check N1 N2 N3 N4 N5 N6 [--since YYYY-MM-DD] [--json]\n"
    "\n"
    "Back-tests a ticket of six different numbers from 1 to 48 against every draw (weeks\n"
    "without a draw are left out). Prints for 0 to 6 matches how many draws had them and how\n"
    "many a fair draw would give on average, a test of those counts with its p-value (3 to 6\n"
    "matches as one class), and every draw with 4 or more matches. The test is the exact\n"
    "multinomial test up to 500 draws, and Pearson's chi-square with 3 degrees of freedom\n"
    "from 501 draws on.\n"
    "\n"
    "Options:\n"
    "  --since YYYY-MM-DD  only the draws on or after that day\n"
    "  --json              print the same as one JSON object\n";

// Conversion comes first, the rules of a ticket second. "12x" is not a number, while 99999999999
// overflows an int but matches the pattern and is reported as out of range. 49 converts and is
// left to ticketProblem.
std::variant<Draw, UsageError> ticketOf(const QStringList& arguments)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    std::vector<int> numbers;
    for (const QString& text : arguments) {
        bool ok = false;
        numbers.push_back(text.toInt(&ok));
        // Digits beyond an int are a number all the same, and far from any ticket's.
        if (!ok && wholeNumber.match(text.trimmed()).hasMatch())
            return UsageError{quoted(text) + " is not from 1 to 48"};
        if (!ok)
            return UsageError{quoted(text) + " is not a number"};
    }
    // The copy below relies on this check: it has no bounds test of its own and narrows each value
    // to eight bits.
    if (auto problem = ticketProblem(numbers))
        return UsageError{QString::fromStdString(*problem)};
    Draw ticket;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        ticket.numbers[i] = static_cast<std::uint8_t>(numbers[i]);
    return ticket;
}

Ending runCheck(const Invocation& invocation)
{
    const QCommandLineParser& parser = invocation.parser;
    const auto ticket = ticketOf(parser.positionalArguments());
    if (auto* error = std::get_if<UsageError>(&ticket))
        return *error;
    // 0 stands for the whole history, as draw indices start there.
    long long sinceWeek = 0; // the first draw on or after --since, perhaps beyond the history
    if (parser.isSet("since")) {
        const auto day = DrawCalendar::parseIsoDate(parser.value("since").toStdString());
        if (!day)
            return UsageError{quoted(parser.value("since")) + " is not a date YYYY-MM-DD"};
        // The day need not be a Saturday: the index is that of the first draw on or after it. An
        // index past the last known draw is accepted and leaves no draws to check; one past the
        // last readable date is a usage error.
        sinceWeek = DrawCalendar::firstDrawIndexFrom(*day);
        if (sinceWeek > DrawCalendar::lastReadableDrawIndex())
            return UsageError{
                quoted(parser.value("since")) + " leaves no Saturday up to " +
                QString::fromStdString(DrawCalendar::isoDateText(DrawCalendar::lastReadableDate)) +
                ", the last day a date may name"};
    }

    const KnownHistory known = knownHistory();
    if (!known.problem.isEmpty())
        complain(known.problem + " (checking against the built-in history)");
    const TicketCheck result = checkTicket(known.history, std::get<Draw>(ticket), sinceWeek);
    // The JSON form is also told whether the saved draws could be read, since a program that reads
    // standard output does not see the complaint.
    const std::string text = parser.isSet("json") ? ticketCheckJson(result, known.problem.isEmpty())
                                                  : ticketCheckText(result);
    return Output{QByteArray::fromStdString(text)};
}

} // namespace

const Subcommand checkCommand{
    .name = "check",
    .synopsis = "check N1 .. N6",
    .summary = "back-test a ticket against every draw",
    .help = [] { return QString(checkHelp); },
    .options =
        [] {
            return QList<QCommandLineOption>{QCommandLineOption("since", "since", "YYYY-MM-DD"),
                                             QCommandLineOption("json")};
        },
    .negativeNumbersAreArguments = true,
    .run = runCheck,
};

} // namespace lotto::cli
