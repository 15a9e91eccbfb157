/*
 * Writes the whole known history as CSV, to standard output unless a file is named. runExport
 * checks the arguments, loads the history and copies it into a list for writeDrawCsv; the writing
 * itself is left to whoever receives the Output.
 */
#include "command_store.h"
#include "data/draw_csv.h"
#include "subcommands.h"

#include <QCommandLineParser>
#include <vector>

namespace lotto::cli {

namespace {

const char* const exportHelp =
    "Usage: lotto648 export [FILE]\n"
    "\n"
    "Writes every draw the program knows, the built-in history with the saved draws over it, in\n"
    "the CSV form \"date,n1,n2,n3,n4,n5,n6\": one line per Saturday from 1990-05-05, six zeros\n"
    "for a week without a draw. Without FILE, or with -, the CSV goes to standard output.\n";

Ending runExport(const Invocation& invocation)
{
    const QStringList files = invocation.parser.positionalArguments();
    if (files.size() > 1)
        return UsageError{"one FILE at most, not " + QString::number(files.size())};

    const KnownHistory known = knownHistory();
    // An export without the saved draws would look whole and be wrong.
    if (!known.problem.isEmpty())
        return Refusal{known.problem};
    std::vector<Draw> draws;
    // Goes through the weeks by index and skips none, weeks without a draw included, because the
    // CSV has one line per Saturday and a gap would break the sequence.
    for (int week = 0; week < known.history.drawCount(); ++week)
        draws.push_back(known.history.drawAt(week));
    return Output{QByteArray::fromStdString(writeDrawCsv(draws)),
                  files.isEmpty() ? "-" : files.front()};
}

} // namespace

const Subcommand exportCommand{
    .name = "export",
    .synopsis = "export [FILE]",
    .summary = "write the whole draw history, built-in and saved, as CSV",
    .help = [] { return QString(exportHelp); },
    .options = [] { return QList<QCommandLineOption>{}; },
    .run = runExport,
};

} // namespace lotto::cli
