#include "command_store.h"

#include "app/draw_store_location.h"
#include "command_output.h"
#include "data/draw_store.h"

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

std::optional<QString> CommandLock::take(std::optional<CommandLock>& lock)
{
    const QString folder = QFileInfo(savedDrawsPath()).absolutePath();
    const QByteArray name = QFile::encodeName(folder);
    // A folder that its last holder removed while this one opened it is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const bool made = !QFileInfo::exists(folder);
        createDrawStoreFolder();
        const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return folder + ": " + errorText(errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return QStringLiteral("another import or command holds the store; try again "
                                      "when it has ended");
            return folder + ": " + errorText(error);
        }
        struct stat held
        {
        }, named{};
        if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            lock.emplace(CommandLock(fd, made ? folder : QString()));
            return std::nullopt;
        }
        ::close(fd);
    }
    return folder + ": the folder keeps being removed";
}

CommandLock::CommandLock(CommandLock&& other) noexcept
    : fd(std::exchange(other.fd, -1)), madeFolder(std::move(other.madeFolder))
{
    other.madeFolder.clear();
}

CommandLock::~CommandLock()
{
    // Removed while the lock is still held, and only when empty.
    if (!madeFolder.isEmpty())
        ::rmdir(QFile::encodeName(madeFolder).constData());
    if (fd >= 0)
        ::close(fd);
}

std::optional<QString> holdStore(HeldStore& held, const QString& command)
{
    if (auto busy = CommandLock::take(held.command))
        return "lotto648 " + command + ": " + *busy;
    held.program.emplace(SingleInstance::Presence::quiet);
    if (!held.program->isFirst())
        return "lotto648 " + command +
               ": the program is running; close it first, so that its history does not go stale";
    return std::nullopt;
}

std::optional<QString> saveWeeks(const QString& command, std::span<const StoredWeek> weeks,
                                 VersionSource source)
{
    const QString path = savedDrawsPath();
    createDrawStoreFolder();
    DrawStore::Opened opened = DrawStore::openForWriting(path.toStdString());
    if (!opened.store)
        return "lotto648 " + command + ": " + path + ": " + storeReason(opened.error);
    if (auto failed = opened.store->saveWeeks(weeks, source))
        return "lotto648 " + command + ": nothing was saved in " + path + ": " +
               storeReason(*failed);
    return std::nullopt;
}

} // namespace lotto::cli
