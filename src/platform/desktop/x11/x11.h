#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <xcb/xcb.h>

class QByteArray;

// The application's X connection and the few requests that the window code makes beyond Qt's:
// the one place that speaks to the X server.
namespace X11 {

// The application's connection to the X server; none where Qt runs on another platform (Wayland,
// offscreen). Callable on any platform, it tells whether the rest here may be called: each of
// them needs the connection.
xcb_connection_t* connection();
xcb_window_t root();

// Whether the window manager offers to tell a window its frame before it frames it
// (_NET_REQUEST_FRAME_EXTENTS in _NET_SUPPORTED). Its list is read once for each manager and read
// again when another manager takes over or the manager changes it.
bool managerSupportsFrameRequest();
// Takes the request as not offered where the manager names it but did not answer, until the
// manager or its list changes.
void managerIgnoresFrameRequest();
// Asks the manager to set the frame extents that it will give the window, before it frames it.
void requestFrameExtents(xcb_window_t window);
// Whether the message is one of another client's drag and drop (XdndEnter, Position, Leave, Drop).
bool isDragMessage(const xcb_client_message_event_t& message);
// Whether the window's frame extents have changed.
bool isFrameExtentsChange(const xcb_property_notify_event_t& notify);
// The window's frame extents (left, right, top, bottom, in the screen's pixels) as set on it: by
// its manager, once it has told them, or by any other client.
std::optional<std::array<uint32_t, 4>> frameExtents(xcb_window_t window);
// Whether a manager has made the window a child of its frame.
bool isReparented(xcb_window_t window);
// Whether the window's state has changed: its ICCCM state (WM_STATE) or its EWMH one.
bool isStateChange(const xcb_property_notify_event_t& notify);
// Whether the manager shows the window: in the normal state (WM_STATE) and not hidden
// (_NET_WM_STATE_HIDDEN), as it keeps a minimised window.
bool isShown(xcb_window_t window);

// Asks the manager to restore the window and to maximise it again at once.
void maximiseAgain(xcb_window_t window);
// Takes the size step out of the window's size hints, where Qt has set one.
void dropSizeStep(xcb_window_t window);
// The ICCCM icon name (Latin-1), which taskbars read where the EWMH one is missing.
void setIconName(xcb_window_t window, const QByteArray& name);

} // namespace X11
