/*
 * Supplies the undo row of the subcommand table, the counterpart of redo. After the runner has
 * parsed the options, run passes the invocation on to takeUpChange, which serves both commands.
 */
#include "command_store.h"
#include "subcommands.h"

namespace lotto::cli {

namespace {

const char* const undoHelp =
    "Usage: lotto648 undo [--dry-run]\n"
    "\n"
    "Takes back the latest change that is not taken back yet. A change is what one action\n"
    "saved: one save in the entry window, one add, or one import with all its weeks. Every week\n"
    "of the change returns to what it held before it: the numbers it had, or its built-in draw,\n"
    "or, for a new week, no week at all. Says what it did, one line a week. Each undo goes one\n"
    "change further back, down to the first; lotto648 redo puts back what the latest undo took\n"
    "back. An undo deletes nothing: it saves new versions, and lotto648 log lists them all. With\n"
    "nothing left to undo it says so and exits 1. The undo refuses while the program's windows\n"
    "are open.\n"
    "\n"
    "Options:\n"
    "  --dry-run         print what the undo would do, and change nothing\n";

Ending runUndo(const Invocation& invocation)
{
    // False takes a change back; redo calls the same function with true, so a change to
    // takeUpChange affects both commands.
    return takeUpChange(invocation, false);
}

} // namespace

// The option has no value name, so it is a plain switch. As with redo, run must manage without an
// application object.
const Subcommand undoCommand{
    .name = "undo",
    .synopsis = "undo [--dry-run]",
    .summary = "take back the latest change",
    .help = [] { return QString(undoHelp); },
    .options = [] { return QList<QCommandLineOption>{QCommandLineOption("dry-run")}; },
    .runsWithoutApplication = true,
    .run = runUndo,
};

} // namespace lotto::cli
