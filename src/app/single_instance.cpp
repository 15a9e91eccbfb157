#include "single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace lotto {

SingleInstance::SingleInstance()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    lock_ = std::make_unique<QLockFile>(dir + "/lotto648.lock");
    // A stale time of 0 never treats a living holder's lock as stale; QLockFile still removes
    // the lock of a holder whose process no longer exists.
    lock_->setStaleLockTime(0);
    lock_->tryLock(0);
}

} // namespace lotto
