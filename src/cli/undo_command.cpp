/*
 * Takes back the latest saved version in the store of draws, or with --dry-run tells what that
 * would do. Both forms start from the built-in history and word their result through undoText, but
 * the dry run opens the store read-only and asks for a plan, while the real undo first holds the
 * store and then opens it for writing. The existence check comes before either, and failures end
 * as a Refusal.
 */
#include "command_store.h"
#include "data/draw_store.h"
#include "subcommands.h"

#include <QCommandLineParser>
#include <QFileInfo>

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

// Puts the store's path and its reason, worded by storeReason, into one message for both forms.
Ending refusal(const QString& path, const std::string& reason)
{
    return Refusal{"lotto648 undo: " + path + ": " + storeReason(reason)};
}

// Takes no hold on the store, as it only reads. `kept` stays false in its Output: the report is
// all this form produces, so failing to write it makes the command fail.
Ending dryRun(const QString& path, const DrawHistory& base)
{
    const DrawStore::Opened opened = DrawStore::openReadOnly(path.toStdString());
    if (!opened.store)
        return refusal(path, opened.error);
    const UndoPlan plan = opened.store->planUndo(base);
    if (!plan.ok())
        return refusal(path, plan.refusal);
    return Output{QByteArray::fromStdString(undoText(plan, false) + "\n")};
}

Ending undo(const QString& path, const DrawHistory& base)
{
    // The hold is taken before the store is opened and, being declared first, is released after
    // `opened` is destroyed, so it covers the whole change.
    HeldStore held;
    if (auto busy = holdStore(held, "undo"))
        return Refusal{*busy};
    DrawStore::Opened opened = DrawStore::openForWriting(path.toStdString());
    if (!opened.store)
        return refusal(path, opened.error);
    const UndoPlan plan = opened.store->undo(base);
    if (!plan.ok())
        return refusal(path, plan.refusal);
    // `kept` is true because the undo is already saved here. If the report cannot be written the
    // command still succeeds, and a script does not run it again and undo the undo.
    return Output{QByteArray::fromStdString(undoText(plan, true) + "\n"), "-", true};
}

Ending runUndo(const Invocation& invocation)
{
    // A stray word is refused before the store is touched, so that something like "undo 3" does
    // not take back one version as if the word were not there.
    if (!invocation.parser.positionalArguments().isEmpty())
        return UsageError{"no arguments, only --dry-run"};
    const QString path = savedDrawsPath();
    // Neither form makes a store where there is none.
    if (!QFileInfo::exists(QString::fromStdString(resolveStorePath(path.toStdString()))))
        return Refusal{QStringLiteral("lotto648 undo: ") + nothingSaved};
    const DrawHistory base = builtInHistory();
    return invocation.parser.isSet("dry-run") ? dryRun(path, base) : undo(path, base);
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
