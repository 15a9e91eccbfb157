#include "command_store.h"

#include "app/draw_store_location.h"
#include "command_output.h"
#include "data/saved_draws.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace lotto::cli {

namespace {

QString withoutFullStop(QString text)
{
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

bool diskIsFull(const QString& folder)
{
    struct statvfs space
    {
    };
    return ::statvfs(QFile::encodeName(folder).constData(), &space) == 0 && space.f_bavail == 0;
}

} // namespace

QString savedDrawsPath()
{
    return QString::fromStdString(drawStorePath());
}

KnownHistory knownHistory()
{
    KnownHistory known{builtInHistory(), {}};
    known.history.rebuildRecentTable();
    const SavedDraws saved = SavedDraws::load(drawStorePath(), known.history);
    if (!saved.problem().empty())
        known.problem = "lotto648: " + withoutFullStop(storeReason(saved.problem()));
    return known;
}

QString storeReason(const std::string& reason)
{
    QString text = QString::fromStdString(reason);
    static const QString ioError = QStringLiteral("disk I/O error");
    if (text.contains(ioError) && diskIsFull(QFileInfo(savedDrawsPath()).absolutePath()))
        text.replace(ioError, errorText(ENOSPC));
    return text;
}

std::optional<QString> holdStore(HeldStore& held, const QString& command)
{
    const QString name = "lotto648 " + command + ": ";
    held.emplace(SingleInstance::Presence::quiet);
    switch (held->outcome()) {
    case SingleInstance::Outcome::first:
        return std::nullopt;
    case SingleInstance::Outcome::programRunning:
        return name + "the program is running; close it first, so that its history does not go "
                      "stale";
    case SingleInstance::Outcome::storeBusy:
        return name + "another import or command holds the store; try again when it has ended";
    case SingleInstance::Outcome::failed:
        break;
    }
    return name + QString::fromStdString(held->problem());
}

std::optional<QString> saveWeeks(const QString& command, std::span<const StoredWeek> weeks,
                                 VersionSource source)
{
    const QString path = savedDrawsPath();
    if (auto problem = createDrawStoreFolder())
        return "lotto648 " + command + ": " + QString::fromStdString(*problem);
    DrawStore::Opened opened = DrawStore::openForWriting(drawStorePath());
    if (!opened.store)
        return "lotto648 " + command + ": " + path + ": " + storeReason(opened.error);
    if (auto failed = opened.store->saveWeeks(weeks, source))
        return "lotto648 " + command + ": nothing was saved in " + path + ": " +
               storeReason(*failed);
    return std::nullopt;
}

} // namespace lotto::cli
