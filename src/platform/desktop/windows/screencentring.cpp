#include "screencentring.h"

#include "win32.h"

#include <platform/desktop/centreonscreen.h>
#include <QEvent>
#include <QGuiApplication>
#include <qpa/qwindowsysteminterface.h>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <rules/centredtopleft.h>

namespace {

QRect toQRect(const RECT& rect)
{
    return { QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1) };
}

// The monitor that a window opens on: its owner's for a window that belongs to another (a message
// to its form), else the primary one.
HMONITOR monitorFor(QWidget& window)
{
    if (QWidget* owner = window.parentWidget())
        return MonitorFromWindow(NativeWindow(*owner->window()), MONITOR_DEFAULTTOPRIMARY);
    return MonitorFromPoint(POINT { 0, 0 }, MONITOR_DEFAULTTOPRIMARY);
}

} // namespace

using namespace Qt::StringLiterals;

void CentreOnScreen(QWidget& window)
{
    // Off Windows' own platform (the offscreen one of the tests) there is no native window: the
    // window is placed at once, its client area taken for the frame, as on X11 without a manager.
    if (QGuiApplication::platformName() != u"windows"_s) {
        const QWidget* owner = window.parentWidget();
        const QScreen* screen
            = owner ? owner->window()->screen() : QGuiApplication::primaryScreen();
        window.setGeometry(
            QRect(CentredTopLeft(screen->geometry(), screen->availableGeometry(), window.size()),
                window.size()));
        return;
    }
    new ScreenCentring(window);
}

ScreenCentring::ScreenCentring(QWidget& window)
    : QObject(&window)
    , window(window)
{
    window.installEventFilter(this);
}

// The show event comes before the window is shown, with its border fixed: Windows knows the frame
// by then. A window shown maximised or minimised keeps the place as the one it restores to.
bool ScreenCentring::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window && event->type() == QEvent::Show) {
        window.removeEventFilter(this);
        centre();
        deleteLater();
    }
    return false;
}

// In the screen's own pixels throughout: the frame, the monitor and the work area as Windows has
// them, whatever Qt's scale. The window is hidden still: the place is where it shows, and where
// it restores to from a maximised or minimised start. Its native window may not have the widget's
// size yet (Qt hands the size over as it shows it): the frame is the widget's size with the
// native border around it.
void ScreenCentring::centre()
{
    const HWND native = NativeWindow(window);
    RECT outer {};
    GetWindowRect(native, &outer);
    RECT inner {};
    GetClientRect(native, &inner);
    const QSize border(
        (outer.right - outer.left) - inner.right, (outer.bottom - outer.top) - inner.bottom);
    const qreal scale = window.devicePixelRatioF();
    const QSize frame
        = QSize(qRound(window.width() * scale), qRound(window.height() * scale)) + border;
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(monitorFor(window), &monitor);
    const QPoint topLeft
        = CentredTopLeft(toQRect(monitor.rcMonitor), toQRect(monitor.rcWork), frame);
    SetWindowPos(native, nullptr, topLeft.x(), topLeft.y(), 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Qt takes the new place before it shows the window, which would otherwise put it back, and a
    // dialog, placed, no longer places itself over its parent.
    QWindowSystemInterface::flushWindowSystemEvents(QEventLoop::ExcludeUserInputEvents);
    window.setAttribute(Qt::WA_Moved);
}
