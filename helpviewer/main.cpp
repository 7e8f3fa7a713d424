// pierglow-help: shows one topic of a help file in a window of its own.
#include "helpviewer/HelpWindow.h"

#include "platform/Fonts.h"
#include "platform/Resources.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.pierglow.pierglow"));
    QApplication::setWindowIcon(QIcon(pg::StoredPicturePath("frmMain", "icon.ico")));
    QString error;
    // The arguments as bytes (what QApplication left of them): a file name
    // that is not valid in the locale's encoding must reach open() intact.
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    const auto request = pg::help::ParseArguments(arguments, &error);
    if (!request) {
        std::fprintf(stderr, "pierglow-help: %s\nusage: pierglow-help [--context N] [--] FILE\n",
                     qPrintable(error));
        return 2;
    }
    pg::InstallFontSubstitutions();
    auto* window = new pg::help::HelpWindow(request->path, request->context);
    window->show();
    return app.exec();
}
