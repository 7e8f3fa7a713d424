#include "app/MainModule.h"

#include <QApplication>

namespace MainModule {

int Main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return 0;
}

} // namespace MainModule
