#include "screencentring.h"

#include "screenfollowing.h"
#include "x11.h"

#include <algorithm>
#include <cstdlib>
#include <platform/desktop/centreonscreen.h>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <rules/centredtopleft.h>
#include <rules/framewithin.h>

namespace {

// Whether the window manager names the atom in _NET_SUPPORTED.
bool managerSupports(xcb_atom_t atom)
{
    xcb_connection_t* c = X11::connection();
    const xcb_get_property_cookie_t cookie
        = xcb_get_property(c, 0, X11::root(), X11::atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        found = std::find(atoms, atoms + count, atom) != atoms + count;
    }
    std::free(reply);
    return found;
}

// A window that belongs to another, as a message to its form, opens on that one's screen; a window
// of its own, once mapped, stands on the screen that the manager put it on.
QScreen* screenOf(const QWidget& window)
{
    if (const QWidget* owner = window.parentWidget())
        return owner->window()->screen();
    QScreen* screen
        = window.isVisible() ? QGuiApplication::screenAt(window.frameGeometry().center()) : nullptr;
    return screen ? screen : window.screen();
}

// A manager that frames a window makes it a child of its frame. Frame extents on a window that is
// still the root's own child are not a manager's, but any client's.
bool framedByManager(const QWidget& window)
{
    xcb_connection_t* c = X11::connection();
    xcb_query_tree_reply_t* tree
        = xcb_query_tree_reply(c, xcb_query_tree(c, xcb_window_t(window.internalWinId())), nullptr);
    const bool framed = tree && tree->parent != tree->root;
    std::free(tree);
    return framed;
}

} // namespace

void CentreOnScreen(QWidget& window)
{
    new ScreenCentring(window);
    new ScreenFollowing(window);
}

ScreenCentring::ScreenCentring(QWidget& window)
    : QObject(&window)
    , window(window)
    , size(window.size())
    , x11(X11::connection() != nullptr)
{
    // A first place that takes the client area for the frame: where the window stands until the
    // frame is known, and where it returns to from a maximised or minimised start.
    centre({}, screenOf(window));
    if (!x11) {
        finished = true;
        return;
    }
    later.setSingleShot(true);
    later.setInterval(0);
    connect(&later, &QTimer::timeout, this, &ScreenCentring::centreIfFramed);
    window.installEventFilter(this);
    qApp->installNativeEventFilter(this);
    if (window.internalWinId())
        askFrameExtents();
}

ScreenCentring::~ScreenCentring()
{
    if (!finished)
        qApp->removeNativeEventFilter(this);
}

void ScreenCentring::finish()
{
    finished = true;
    window.removeEventFilter(this);
    qApp->removeNativeEventFilter(this);
}

// The show event comes before the window is mapped: a frame known by then, as the manager's answer
// to the question asked when the native window was made, puts the window in its place before the
// user sees it. Moving a window shown maximised or minimised would cost it that state; it is
// centred once it first shows normal, at its own size.
bool ScreenCentring::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window || finished)
        return false;
    if (event->type() == QEvent::WinIdChange && window.internalWinId()) {
        askFrameExtents();
    } else if (event->type() == QEvent::Show && window.windowState() == Qt::WindowNoState) {
        showing = true;
        if (frameExtents())
            centreIfFramed();
        showing = false;
    } else if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize) {
        // Qt updates the state before the widget sees the change; the move waits for the event
        // to be done with.
        later.start();
    }
    return false;
}

// The manager sets the frame extents when it frames the window, on the window's own property.
bool ScreenCentring::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (finished || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    static const xcb_atom_t extents = X11::atom("_NET_FRAME_EXTENTS");
    if (notify->atom == extents && notify->window == xcb_window_t(window.internalWinId()))
        later.start();
    return false;
}

void ScreenCentring::centreIfFramed()
{
    // A window on its way back from a maximised start passes through other sizes.
    if (finished || window.windowState() != Qt::WindowNoState || window.size() != size
        || !window.windowHandle())
        return;
    // Once mapped, the window moves only for the frame that a manager has put around it.
    if (window.windowHandle()->isVisible() && !showing && !framedByManager(window))
        return;
    const std::optional<QMargins> frame = frameExtents();
    if (!frame)
        return;
    centre(*frame, screenOf(window));
    finish();
}

void ScreenCentring::centre(QMargins frame, QScreen* screen)
{
    if (!screen)
        return;
    const QPoint topLeft
        = CentredTopLeft(screen->geometry(), screen->availableGeometry(), size.grownBy(frame));
    // Before it is mapped the window shows where its client area was last put, the frame hung
    // around it; once mapped, it is placed by its frame, whatever Qt knows of the frame yet.
    QWindow* native = window.windowHandle();
    if (native && native->isVisible() && !showing)
        native->setFramePosition(topLeft);
    else
        window.setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), size));
}

std::optional<QMargins> ScreenCentring::frameExtents() const
{
    xcb_connection_t* c = X11::connection();
    static const xcb_atom_t extents = X11::atom("_NET_FRAME_EXTENTS");
    const xcb_get_property_cookie_t cookie
        = xcb_get_property(c, 0, xcb_window_t(window.winId()), extents, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    std::optional<QMargins> frame;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        const QScreen* screen = screenOf(window);
        frame = FrameWithin(
            { value[0], value[1], value[2], value[3] }, screen ? screen->size() : QSize());
    }
    std::free(reply);
    return frame;
}

// Asks the manager for the frame that it will give the window, without waiting: the answer, set on
// the window like the frame itself, is taken up wherever it comes, at the show or later.
void ScreenCentring::askFrameExtents()
{
    static const xcb_atom_t request = X11::atom("_NET_REQUEST_FRAME_EXTENTS");
    if (!managerSupports(request))
        return;
    X11::tellManager(xcb_window_t(window.internalWinId()), request, {});
    xcb_flush(X11::connection());
}
