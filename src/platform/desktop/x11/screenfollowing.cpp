#include "screenfollowing.h"

#include <algorithm>
#include <limits>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <rules/centredtopleft.h>

ScreenFollowing::ScreenFollowing(QWidget& window)
    : QObject(&window)
    , window(window)
{
    later.setSingleShot(true);
    later.setInterval(0);
    connect(&later, &QTimer::timeout, this, &ScreenFollowing::screensChanged);
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, &ScreenFollowing::follow);
    connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenFollowing::screensChanged);
    window.installEventFilter(this);
}

void ScreenFollowing::follow(QScreen* screen)
{
    // Qt tells the new geometry before it has moved the window's screen, if it does; the check
    // waits for the change to be done with.
    connect(screen, &QScreen::geometryChanged, &later, qOverload<>(&QTimer::start));
    connect(screen, &QScreen::availableGeometryChanged, &later, qOverload<>(&QTimer::start));
}

// Where the user moves the window, it stays, on the screen or not.
bool ScreenFollowing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window && (event->type() == QEvent::Move || event->type() == QEvent::Show))
        wasOnScreen = titleBarOnScreen();
    return false;
}

void ScreenFollowing::screensChanged()
{
    if (!window.isVisible() || window.windowState() != Qt::WindowNoState)
        return;
    const bool onScreen = titleBarOnScreen();
    if (wasOnScreen && !onScreen) {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QSize frame = window.frameGeometry().size();
        if (screen && window.windowHandle())
            window.windowHandle()->setFramePosition(
                CentredTopLeft(screen->geometry(), screen->availableGeometry(), frame));
    }
    wasOnScreen = titleBarOnScreen();
}

// The title bar is the frame above the client area; without a frame, the client area's top row.
bool ScreenFollowing::titleBarOnScreen() const
{
    // Qt takes the frame from extents that any client can set: the height in 64 bits, and no
    // higher than X11 can place.
    const QRect frame = window.frameGeometry();
    const qint64 height = std::clamp(qint64(window.geometry().top()) - frame.top(), qint64(1),
        qint64(std::numeric_limits<qint16>::max()));
    const QRect titleBar(frame.left(), frame.top(), frame.width(), int(height));
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
        [&titleBar](const QScreen* screen) { return screen->geometry().contains(titleBar); });
}
