#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pg {

namespace {

// Refusing the player because a lock cannot be had would be worse than two
// copies: run, and say why once.
void RunWithoutLock(const QString& why)
{
    std::fprintf(stderr, "pierglow: running without the one-copy lock: %s\n", qPrintable(why));
}

} // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance()
{
    if (fd_ >= 0)
        ::close(fd_);
}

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
    if (fd_ >= 0)
        return true;
    const QString path = LockPath();
    if (path.isEmpty()) {
        RunWithoutLock(QStringLiteral("no private runtime folder"));
        return true;
    }
    // The file is only ever opened for reading and never written: the lock
    // is the kernel's, its content means nothing. Never through a symlink;
    // a FIFO must not block the open, and anything but a plain file is no
    // lock of ours. Whatever stands at the path is left as it is: it may be
    // someone's, and is not ours to remove.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        RunWithoutLock(path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
        return true;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        RunWithoutLock(path + QStringLiteral(": not a regular file"));
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return false;
        RunWithoutLock(path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
        return true;
    }
    fd_ = fd;
    return true;
}

} // namespace pg
