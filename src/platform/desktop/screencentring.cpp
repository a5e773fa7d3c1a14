#include "screencentring.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <rules/centredtopleft.h>

ScreenCentring::ScreenCentring(QWidget& window)
    : QObject(&window)
    , window(window)
    , size(window.size())
{
    centre();
    window.installEventFilter(this);
}

// Moving a window while it is shown minimised or maximised would cost it that state, and a window
// on its way back from a maximised start passes through other sizes. The frame becomes known
// either before the first exposure or only with the window manager's report of the framed
// window's position, whichever comes later: both are watched.
bool ScreenCentring::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window && event->type() == QEvent::Show) {
        if (QWindow* native = window.windowHandle())
            native->installEventFilter(this);
    } else if (watched != &window
        && (event->type() == QEvent::Expose || event->type() == QEvent::Move)
        && window.windowState() == Qt::WindowNoState && window.size() == size
        && window.frameGeometry().size() != size) {
        watched->removeEventFilter(this);
        window.removeEventFilter(this);
        centre();
    }
    return false;
}

void ScreenCentring::centre()
{
    window.move(
        CentredTopLeft(window.screen()->availableGeometry(), window.frameGeometry().size()));
}
