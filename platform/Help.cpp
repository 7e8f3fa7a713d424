#include "platform/Help.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pg {

QByteArray ProgramFolder()
{
    // The link's own bytes: the decoded folder name would lose any byte
    // that is not valid in the locale's encoding.
    char link[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", link, sizeof link);
    if (n > 0 && n < ssize_t(sizeof link)) {
        const QByteArray exe(link, n);
        const qsizetype slash = exe.lastIndexOf('/');
        if (slash > 0)
            return exe.left(slash);
        if (slash == 0)
            return "/";
    }
    return QFile::encodeName(QCoreApplication::applicationDirPath());
}

QByteArray HelpFileFor(const QByteArray& programDir)
{
    return programDir + ".hlp";
}

QByteArray HelpViewerPath()
{
    return ProgramFolder() + "/pierglow-help";
}

int StartHelpViewer(const QByteArray& viewer, const QByteArray& helpFile, unsigned command,
                    quintptr data)
{
    if (command != HELP_CONTEXT)
        return 0;
    struct stat st {};
    if (::stat(viewer.constData(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(viewer.constData(), X_OK) != 0)
        return 0;

    // An argument list and no shell: the path reaches the viewer as one
    // argument whatever it holds. "--" keeps it from being read as an option.
    const QByteArray context = QByteArray::number(quint64(data));
    std::vector<char*> argv{const_cast<char*>(viewer.constData()), const_cast<char*>("--context"),
                            const_cast<char*>(context.constData()), const_cast<char*>("--"),
                            const_cast<char*>(helpFile.constData()), nullptr};

    // Detached, by a double fork: the viewer is nobody's child of ours, so
    // it is never left a zombie and outlives the game. A close-on-exec pipe
    // brings back the errno of a failed exec.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return 0;
    const pid_t middle = ::fork();
    if (middle < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return 0;
    }
    if (middle == 0) {
        // Only async-signal-safe calls from here on.
        ::setsid();
        const pid_t viewerPid = ::fork();
        if (viewerPid == 0) {
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::execv(argv[0], argv.data());
            const int code = errno;
            (void)!::write(report[1], &code, sizeof code);
            ::_exit(127);
        }
        ::_exit(viewerPid < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int code = 0;
    ssize_t got;
    while ((got = ::read(report[0], &code, sizeof code)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    const bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return forked && got == 0 ? 1 : 0;
}

int WinHelpA(quintptr /*window*/, const QByteArray& helpFile, unsigned command, quintptr data)
{
    return StartHelpViewer(HelpViewerPath(), helpFile, command, data);
}

} // namespace pg
