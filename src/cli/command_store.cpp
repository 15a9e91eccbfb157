/*
 * Gives the commands their access to the saved draws and words its failures. A command that saves
 * a week calls holdStore, then writableHistory, then saveChange, in that order; one that only
 * reads calls knownHistory and holds nothing. Undo and redo share takeUpChange, which works on the
 * saved draws directly over the built-in history. Failures come back as text or as an Ending for
 * the caller to pass on; nothing is printed here.
 */
#include "command_store.h"

#include "command_output.h"
#include "data/store_files.h"
#include "data/store_location.h"

#include <QCommandLineParser>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace lotto::cli {

namespace {

// Lets a caller continue the sentence: the add command appends "; the add saves nothing" to the
// problem. One full stop at most is removed.
QString withoutFullStop(QString text)
{
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

// The folder of the real file, where its journal grows, as bytes whatever their encoding: a
// name that is not UTF-8 would not survive a QString.
bool diskIsFull(const std::string& folder)
{
    struct statvfs space
    {
    };
    // Counts the blocks open to ordinary users, so a reserve kept for root does not hide a full
    // disk. If the file system cannot be asked, the disk counts as not full.
    return ::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0;
}

} // namespace

// For messages; the file operations here take the path from drawStorePath() as bytes.
QString savedDrawsPath()
{
    return QString::fromStdString(drawStorePath());
}

namespace {

// Starts from the built-in history and hands it to SavedDraws to work on. A failure does not stop
// the function: it returns with `problem` filled, and each caller must look at that before relying
// on the history.
KnownHistory readHistory(bool writer)
{
    KnownHistory known{builtInHistory(), {}, {}};
    known.history.rebuildRecentTable();
    known.saved = writer ? SavedDraws::open(drawStorePath(), known.history)
                         : SavedDraws::load(drawStorePath(), known.history);
    if (!known.saved.problem().empty())
        known.problem = "lotto648: " + withoutFullStop(storeReason(known.saved.problem()));
    return known;
}

} // namespace

KnownHistory knownHistory()
{
    return readHistory(false);
}

KnownHistory writableHistory()
{
    return readHistory(true);
}

// An I/O error is reworded as a full disk only when the store's file system has no block left;
// other reasons pass unchanged. The path is resolved first, as a symbolic link may lead to another
// disk than the one it lies on.
QString storeReason(const std::string& reason)
{
    QString text = QString::fromStdString(reason);
    static const QString ioError = QStringLiteral("disk I/O error");
    if (text.contains(ioError) && diskIsFull(folderOf(resolveStorePath(drawStorePath()))))
        text.replace(ioError, errorText(ENOSPC));
    return text;
}

// Returns nothing on success, otherwise the reason. `held` is filled in both cases, so callers
// must go by the returned value, and must keep `held` alive for as long as they work on the store.
std::optional<QString> holdStore(HeldStore& held, const QString& command)
{
    const QString name = "lotto648 " + command + ": ";
    held.emplace(StoreLock::Holder::command);
    switch (held->outcome()) {
    case StoreLock::Outcome::held:
        held->name(command.toStdString());
        return std::nullopt;
    case StoreLock::Outcome::programRunning:
        return name + "the program is running; close it first, so that its history does not go "
                      "stale";
    case StoreLock::Outcome::storeBusy:
        return name + "another import or command holds the store; try again when it has ended";
    case StoreLock::Outcome::unwritable:
    case StoreLock::Outcome::failed:
        break;
    }
    return name + QString::fromStdString(held->problem());
}

std::optional<QString> saveChange(KnownHistory& known, const QString& command,
                                  std::span<const StoredWeek> weeks, VersionSource source,
                                  const QString& misfit)
{
    // The stage of the failure decides the wording: a change that does not fit gets the caller's
    // own `misfit` prefix, while a failure to open or to save names the store's path.
    const auto failed = known.saved.saveChange(known.history, weeks, source);
    if (!failed)
        return std::nullopt;
    const QString name = "lotto648 " + command + ": ";
    switch (failed->stage) {
    case SavedDraws::SaveFailure::Stage::fit:
        return misfit + QString::fromStdString(failed->error);
    case SavedDraws::SaveFailure::Stage::opening:
        return name + savedDrawsPath() + ": " + storeReason(failed->error);
    case SavedDraws::SaveFailure::Stage::saving:
        break;
    }
    return name + "nothing was saved in " + savedDrawsPath() + ": " + storeReason(failed->error);
}

namespace {

Ending answer(const UndoPlan& plan, const QString& name, bool done)
{
    // Tested before ok(), so that having nothing to undo or redo is not reported as a fault of the
    // store file with its path.
    if (plan.nothingToDo)
        return Refusal{name + QString::fromStdString(plan.error)};
    if (!plan.ok())
        return Refusal{name + savedDrawsPath() + ": " + storeReason(plan.error)};
    return Output{QByteArray::fromStdString(undoText(plan, done)), "-", done};
}

} // namespace

Ending takeUpChange(const Invocation& invocation, bool redo)
{
    const QString command = redo ? "redo" : "undo";
    const QString name = "lotto648 " + command + ": ";
    if (!invocation.parser.positionalArguments().isEmpty())
        return UsageError{"no arguments, only --dry-run"};
    const std::string path = drawStorePath();
    // Neither form makes a store where there is none.
    if (!fileExists(resolveStorePath(path)))
        return Refusal{name + (redo ? "nothing has been undone since the last change, so there "
                                      "is nothing to redo"
                                    : "nothing has been saved, so there is nothing to undo")};
    const DrawHistory base = builtInHistory();
    SavedDraws saved = SavedDraws::at(path);
    // A dry run plans and returns before the store is held, so it also answers while the program
    // is running.
    if (invocation.parser.isSet("dry-run"))
        return answer(redo ? saved.planRedo(base) : saved.planUndo(base), name, false);
    HeldStore held;
    if (auto busy = holdStore(held, command))
        return Refusal{*busy};
    // The change is made while `held` is in scope; the store is let go once the answer has been
    // built.
    return answer(redo ? saved.redo(base) : saved.undo(base), name, true);
}

} // namespace lotto::cli
