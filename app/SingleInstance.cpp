#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace pg {

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

QString SingleInstance::LockPath()
{
    // Qt checks the runtime folder's owner and mode, and falls back to a
    // private folder of its own when XDG_RUNTIME_DIR is unset.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        return {};
    return QDir(dir).filePath(QStringLiteral("pierglow.lock"));
}

bool SingleInstance::Acquire()
{
    const QString path = LockPath();
    // Without a private folder there is nowhere safe to coordinate: let the
    // game run rather than refuse the player.
    if (path.isEmpty())
        return true;
    lock_ = std::make_unique<QLockFile>(path);
    // Never stale by age: only a holder that is gone frees the lock.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return true;
    lock_.reset();
    return false;
}

} // namespace pg
