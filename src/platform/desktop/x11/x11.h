#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <QMargins>
#include <xcb/xcb.h>

class QByteArray;

// The application's X connection and the few requests that the window code makes beyond Qt's:
// the one place that speaks to the X server. Off X11 there is no connection, and nothing here but
// connection() may be called.
namespace X11 {

xcb_connection_t* connection();
xcb_atom_t atom(const char* name);
xcb_window_t root();

// Whether the window manager names the atom in _NET_SUPPORTED. The list is read once for each
// manager and read again when another manager takes over or the manager changes it.
bool managerSupports(xcb_atom_t atom);
// Takes a request that the manager names but did not answer as not offered, until the manager or
// its list changes.
void managerIgnores(xcb_atom_t atom);

// A message to the window manager about the window, sent to the root window as managers expect.
void tellManager(xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> data);
// Asks the manager to set the frame extents that it will give the window, before it frames it.
void requestFrameExtents(xcb_window_t window);
// The frame that the manager gives the window, in the screen's pixels, once it has told it.
std::optional<QMargins> frameExtents(xcb_window_t window);
// Asks the manager to restore the window and to maximise it again at once.
void maximiseAgain(xcb_window_t window);
// Takes the size step out of the window's size hints, where Qt has set one.
void dropSizeStep(xcb_window_t window);
// The ICCCM icon name (Latin-1), which taskbars read where the EWMH one is missing.
void setIconName(xcb_window_t window, const QByteArray& name);

} // namespace X11
