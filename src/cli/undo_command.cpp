#include "command_store.h"
#include "data/saved_draws.h"
#include "data/store_location.h"
#include "subcommands.h"

#include <QCommandLineParser>

namespace lotto::cli {

namespace {

const char* const undoHelp =
    "Usage: lotto648 undo [--dry-run]\n"
    "\n"
    "Takes back the latest saved version of a week, whichever way it came in: the week gets the\n"
    "numbers of its version before, or its built-in draw again, or, when it was a new week and\n"
    "is the last one, it goes. Says what it did. An undo is itself a saved version, so the next\n"
    "undo takes it back in turn; lotto648 log lists them all. Of an import, one undo takes back\n"
    "the import's last week. The undo refuses while the program's windows are open.\n"
    "\n"
    "Options:\n"
    "  --dry-run         print what the undo would do, and change nothing\n";

const char* const nothingSaved = "nothing has been saved, so there is nothing to undo";

Ending answer(const UndoPlan& plan, bool done)
{
    if (!plan.ok())
        return Refusal{"lotto648 undo: " + savedDrawsPath() + ": " + storeReason(plan.error)};
    return Output{QByteArray::fromStdString(undoText(plan, done) + "\n"), "-", done};
}

Ending runUndo(const Invocation& invocation)
{
    if (!invocation.parser.positionalArguments().isEmpty())
        return UsageError{"no arguments, only --dry-run"};
    const std::string path = drawStorePath();
    // Neither form makes a store where there is none.
    if (!fileExists(resolveStorePath(path)))
        return Refusal{QStringLiteral("lotto648 undo: ") + nothingSaved};
    const DrawHistory base = builtInHistory();
    SavedDraws saved = SavedDraws::at(path);
    if (invocation.parser.isSet("dry-run"))
        return answer(saved.planUndo(base), false);
    HeldStore held;
    if (auto busy = holdStore(held, "undo"))
        return Refusal{*busy};
    return answer(saved.undo(base), true);
}

} // namespace

const Subcommand undoCommand{
    .name = "undo",
    .synopsis = "undo [--dry-run]",
    .summary = "take back the latest save",
    .help = [] { return QString(undoHelp); },
    .options = [] { return QList<QCommandLineOption>{QCommandLineOption("dry-run")}; },
    .runsWithoutApplication = true,
    .run = runUndo,
};

} // namespace lotto::cli
