/*
 * Borrows the XCB connection Qt owns and turns names into atoms, each lookup a blocking, uncached
 * round trip to the server.
 */
#include "platform/X11.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>

namespace pg {

xcb_connection_t* X11Connection()
{
    // Null before the application object exists, or when Qt runs on another platform such as
    // Wayland.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t X11Atom(xcb_connection_t* c, const char* name)
{
    // The 0 (only_if_exists) makes the server create an unknown name, so XCB_ATOM_NONE means the
    // request failed.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}

} // namespace pg
