#include "platform/Help.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace pg {

QByteArray HelpFileFor(const QString& programDir)
{
    return (programDir + QStringLiteral(".hlp")).toLocal8Bit();
}

QString HelpViewerPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/pierglow-help");
}

int StartHelpViewer(const QString& viewer, const QByteArray& helpFile, unsigned command,
                    quintptr data)
{
    if (command != HELP_CONTEXT)
        return 0;
    const QFileInfo program(viewer);
    if (!program.isFile() || !program.isExecutable())
        return 0;
    // An argument list and no shell: the path reaches the viewer as one
    // argument whatever it holds. "--" keeps it from being read as an option.
    const QStringList arguments{QStringLiteral("--context"), QString::number(data),
                                QStringLiteral("--"), QString::fromLocal8Bit(helpFile)};
    return QProcess::startDetached(program.absoluteFilePath(), arguments) ? 1 : 0;
}

int WinHelpA(quintptr /*window*/, const QByteArray& helpFile, unsigned command, quintptr data)
{
    return StartHelpViewer(HelpViewerPath(), helpFile, command, data);
}

} // namespace pg
