#pragma once
// The X connection the toolkit holds, for the few window-manager hints it
// sets no way of its own. Null on any other platform (offscreen tests).

#include <xcb/xcb.h>

namespace pg {

xcb_connection_t* X11Connection();

// XCB_ATOM_NONE when the server cannot be asked.
xcb_atom_t X11Atom(xcb_connection_t* c, const char* name);

} // namespace pg
