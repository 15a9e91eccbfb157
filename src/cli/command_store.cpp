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

} // namespace lotto::cli
