#include "command_store.h"

#include "app/draw_store_location.h"
#include "command_output.h"
#include "data/draw_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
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
    createDrawStoreFolder();
    const QString path = savedDrawsPath() + "-command.lock";
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return path + ": " + errorText(errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return QStringLiteral("another import or command holds the store; try again when it "
                                  "has ended");
        return path + ": " + errorText(error);
    }
    lock.emplace(CommandLock(fd));
    return std::nullopt;
}

CommandLock::CommandLock(CommandLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

CommandLock::~CommandLock()
{
    if (fd >= 0)
        ::close(fd);
}

} // namespace lotto::cli
