#include "screencentring.h"

#include "screenfollowing.h"
#include "x11.h"

#include <platform/desktop/centreonscreen.h>
#include <private/qhighdpiscaling_p.h>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <rules/centredtopleft.h>
#include <rules/framewithin.h>

namespace {

// How long after the frame request the show may wait for the manager's answer, so that the window
// maps in its place: managers answer within milliseconds, or not at all.
constexpr int AnswerPatience = 50;

// How long after a window first shows normal a manager may still tell the frame of its normal
// state, or put the window back where it stood: it does so as it restores it, within milliseconds.
constexpr int SettlingTime = 300;

// A window that belongs to another, as a message to its form, opens on that one's screen; a window
// of its own, once shown, stands on the screen that the manager put it on, and before that
// belongs on the primary one, whatever screen its default place lies on.
QScreen* screenOf(const QWidget& window)
{
    if (const QWidget* owner = window.parentWidget())
        return owner->window()->screen();
    QScreen* screen
        = window.isVisible() ? QGuiApplication::screenAt(window.frameGeometry().center()) : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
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
    settling.setSingleShot(true);
    settling.setInterval(SettlingTime);
    connect(&settling, &QTimer::timeout, this, &ScreenCentring::finish);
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
        if (awaitFrameExtents())
            centreIfFramed();
        showing = false;
    } else if (event->type() == QEvent::Show) {
        shownOtherwise = true;
    } else if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize
        || (event->type() == QEvent::Move && settling.isActive())) {
        // Qt updates the state before the widget sees the change; the move waits for the event
        // to be done with.
        later.start();
    }
    return false;
}

// The manager sets the frame extents when it frames the window, and the state in which it shows
// it, on the window's own properties.
bool ScreenCentring::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (finished || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window == xcb_window_t(window.internalWinId())
        && (X11::isFrameExtentsChange(*notify) || X11::isStateChange(*notify)))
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
    if (window.windowHandle()->isVisible() && !showing
        && !X11::isReparented(xcb_window_t(window.internalWinId())))
        return;
    // Qt may report a window started minimised as normal for a moment while the manager takes it
    // on (under marco and mutter), and a move of its native window, which Qt takes for a restore,
    // would map it: a window first shown otherwise moves only once the manager shows it normal.
    if (shownOtherwise && !X11::isShown(xcb_window_t(window.internalWinId())))
        return;
    const std::optional<QMargins> frame = frameExtents();
    if (!frame)
        return;
    const QPlatformWindow* shown = window.windowHandle()->handle();
    if (frame == centredWith && shown && shown->geometry().topLeft() == centredAt)
        return;
    centre(*frame, screenOf(window));
    // A window placed before it is mapped, or framed after it, stays where it is put: from then on
    // a move is the user's. One shown normal after a maximised or minimised start may still get
    // the frame of its normal state, or be put back where the manager had it before.
    if (!window.windowHandle()->isVisible() || showing || !shownOtherwise) {
        finish();
        return;
    }
    centredWith = frame;
    centredAt = shown->geometry().topLeft();
    if (!settling.isActive())
        settling.start();
}

void ScreenCentring::centre(QMargins frame, QScreen* screen)
{
    if (!screen)
        return;
    QWindow* native = window.windowHandle();
    QPlatformWindow* shown = native ? native->handle() : nullptr;
    if (!shown) {
        window.setGeometry(QRect(
            CentredTopLeft(screen->geometry(), screen->availableGeometry(), size.grownBy(frame)),
            size));
        return;
    }
    // The manager's frame is in the screen's pixels, and Qt's pixels need not be a whole number of
    // them: the window is placed in the screen's pixels, by its client area, as Qt asks managers
    // to take its places (static gravity).
    const QPlatformScreen& pixels = *screen->handle();
    const QSize client = shown->geometry().size();
    const QPoint topLeft
        = CentredTopLeft(pixels.geometry(), pixels.availableGeometry(), client.grownBy(frame));
    const QRect placed(topLeft + QPoint(frame.left(), frame.top()), client);
    // Before it is mapped, Qt puts the window where the widget says, rounded to its own pixels.
    if (!native->isVisible() || showing)
        window.setGeometry(QHighDpi::fromNativeWindowGeometry(placed, native));
    shown->setGeometry(placed);
}

std::optional<QMargins> ScreenCentring::frameExtents() const
{
    const std::optional<std::array<uint32_t, 4>> extents
        = X11::frameExtents(xcb_window_t(window.winId()));
    if (!extents)
        return {};
    const QScreen* screen = screenOf(window);
    return FrameWithin(*extents, screen ? screen->handle()->geometry().size() : QSize());
}

// Waits a little at the show, where the frame was asked for and not yet told. A manager that
// names the request and lets the time pass is asked no more.
std::optional<QMargins> ScreenCentring::awaitFrameExtents()
{
    std::optional<QMargins> frame = frameExtents();
    while (!frame && asked && !answerDue.hasExpired()) {
        QThread::usleep(500);
        frame = frameExtents();
    }
    if (!frame && asked)
        X11::managerIgnoresFrameRequest();
    return frame;
}

// Asks the manager for the frame that it will give the window, without waiting: the answer, set on
// the window like the frame itself, is taken up wherever it comes, at the show or later.
void ScreenCentring::askFrameExtents()
{
    asked = X11::managerSupportsFrameRequest();
    if (!asked)
        return;
    X11::requestFrameExtents(xcb_window_t(window.internalWinId()));
    answerDue.setRemainingTime(AnswerPatience);
}
