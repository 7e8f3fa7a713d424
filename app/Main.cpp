#include "app/MainModule.h"

#include "app/GameWindowEnd.h"
#include "dialogs/frmTitle.h"
#include "game/frmMain.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QPointer>

namespace MainModule {

int Main(int argc, char** argv)
{
    // The game reads no command line: the toolkit is given the name only.
    int toolkitArgc = 1;
    char name[] = "pierglow";
    char* toolkitArgv[] = {argc > 0 ? argv[0] : name, nullptr};
    QApplication app(toolkitArgc, toolkitArgv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.pierglow.pierglow"));
    pg::InstallFontSubstitutions();

    QPointer<frmMain> main = new frmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    if (!main->Form_Load()) {
        delete main;
        return 0;
    }
    pg::GameWindowEnd end(main);
    main->show();

    (new frmTitle(main->Timer1, main->ItemIcons()))->exec();
    // Closed while the title was open: the main loop would wait for ever.
    if (end.Ended()) {
        delete main;
        return 0;
    }
    return app.exec();
}

} // namespace MainModule
