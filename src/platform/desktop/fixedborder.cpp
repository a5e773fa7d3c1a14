#include "fixedborder.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace {

// A window manager cannot reach the next size step of such a window by a drag; Qt keeps the step
// in a short.
constexpr int UnreachableSizeStep = std::numeric_limits<short>::max();

// How long a window manager may take to size a window that it has marked maximised.
constexpr int MaximisePatience = 200;
// How long it may take to restore and maximise the window once more on request.
constexpr int SettlePatience = 1000;

xcb_atom_t internAtom(xcb_connection_t* c, const char* name)
{
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

FixedBorder::FixedBorder(QWidget& window)
    : QObject(&window)
    , window(window)
    , size(window.size())
    , kept(new QTimer(this))
    , settled(new QTimer(this))
    , restored(new QTimer(this))
{
    window.setMinimumSize(size);
    window.setBaseSize(size);
    stepByScreen(true);
    kept->setSingleShot(true);
    kept->setInterval(MaximisePatience);
    connect(kept, &QTimer::timeout, this, &FixedBorder::maximiseAgainIfKept);
    settled->setSingleShot(true);
    settled->setInterval(SettlePatience);
    connect(settled, &QTimer::timeout, this, &FixedBorder::settle);
    restored->setSingleShot(true);
    restored->setInterval(MaximisePatience);
    connect(restored, &QTimer::timeout, this, &FixedBorder::restoreSize);
    window.installEventFilter(this);
}

// A window shown maximised from the start is mapped with the step, which a manager takes as the
// size to restore it to; whether the manager then left it at its size is seen once it is mapped.
bool FixedBorder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window)
        return false;
    if (event->type() == QEvent::Show && (window.windowState() & Qt::WindowMaximized))
        kept->start();
    else if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize)
        follow();
    return false;
}

void FixedBorder::follow()
{
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        stepByScreen(false);
        if (window.size() != size) {
            kept->stop();
            settling = false;
        } else if (!askedAgain && !kept->isActive()) {
            kept->start();
        }
    } else if (window.windowState() == Qt::WindowNoState && !settling) {
        kept->stop();
        askedAgain = false;
        if (window.size() == size) {
            restored->stop();
            stepByScreen(true);
        } else if (!restored->isActive()) {
            restored->start();
        }
    }
}

// Some managers give a window that was first shown maximised, or asked to maximise once more, its
// maximised size back on restore; its own size is the only one it has in the normal state.
void FixedBorder::restoreSize()
{
    if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
        && window.windowState() == Qt::WindowNoState && window.size() != size)
        window.resize(size);
}

void FixedBorder::settle()
{
    settling = false;
    follow();
}

void FixedBorder::stepByScreen(bool on)
{
    const int step = on ? UnreachableSizeStep : 0;
    if (window.sizeIncrement() != QSize(step, step))
        window.setSizeIncrement(step, step);
}

// Without the step the manager sizes the window as it maximises it; one that is marked maximised
// already does nothing on a second request, so it is asked to restore and to maximise at once.
void FixedBorder::maximiseAgainIfKept()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !(window.windowState() & Qt::WindowMaximized) || window.size() != size)
        return;
    // A request about a window not yet mapped goes unheard.
    if (!window.windowHandle()->isExposed()) {
        kept->start();
        return;
    }
    stepByScreen(false);
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t vertical = internAtom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horizontal = internAtom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    enum : uint32_t { Remove = 0, Add = 1, FromApplication = 1 };
    for (const uint32_t action : { Remove, Add }) {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = xcb_window_t(window.winId());
        message.type = state;
        message.data.data32[0] = action;
        message.data.data32[1] = vertical;
        message.data.data32[2] = horizontal;
        message.data.data32[3] = FromApplication;
        xcb_send_event(c, 0, root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&message));
    }
    xcb_flush(c);
    // The restore on the way is no restore of the user's; should the manager take up neither
    // request, the window follows its state again after a while.
    askedAgain = true;
    settling = true;
    settled->start();
}
