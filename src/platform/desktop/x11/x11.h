#pragma once

#include <cstdint>
#include <initializer_list>
#include <xcb/xcb.h>

// The application's X connection and the few requests that the window code makes beyond Qt's.
// Off X11 there is no connection, and nothing here may be called.
namespace X11 {

xcb_connection_t* connection();
xcb_atom_t atom(const char* name);
xcb_window_t root();
// A message to the window manager about the window, sent to the root window as managers expect.
void tellManager(xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> data);

} // namespace X11
