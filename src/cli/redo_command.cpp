/*
 * Supplies the redo row of the subcommand table. The runner parses the options and calls the row's
 * run, which passes the whole invocation to takeUpChange, the function that undo shares.
 */
#include "command_store.h"
#include "subcommands.h"

namespace lotto::cli {

namespace {

const char* const redoHelp =
    "Usage: lotto648 redo [--dry-run]\n"
    "\n"
    "Puts back the change that the latest undo took back: every week of it gets the numbers the\n"
    "change gave it. Says what it did, one line a week. Repeated redos walk forward again\n"
    "through the changes that undo took back. A new change (a save in the entry window, an add,\n"
    "an import) ends the redo, as in an editor. With nothing to redo it says so and exits 1. A\n"
    "redo deletes nothing: it saves new versions, and lotto648 log lists them all. The redo\n"
    "refuses while the program's windows are open.\n"
    "\n"
    "Options:\n"
    "  --dry-run         print what the redo would do, and change nothing\n";

Ending runRedo(const Invocation& invocation)
{
    // The flag picks the direction: true puts a change back, while undo passes false to the same
    // function.
    return takeUpChange(invocation, true);
}

} // namespace

// No application object exists while this row runs, so nothing reached from run may rely on one.
const Subcommand redoCommand{
    .name = "redo",
    .synopsis = "redo [--dry-run]",
    .summary = "put back the change the latest undo took back",
    .help = [] { return QString(redoHelp); },
    .options = [] { return QList<QCommandLineOption>{QCommandLineOption("dry-run")}; },
    .runsWithoutApplication = true,
    .run = runRedo,
};

} // namespace lotto::cli
