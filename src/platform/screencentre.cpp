#include "screencentre.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

ScreenCentring::ScreenCentring(QWidget& window)
    : QObject(&window)
    , window(window)
{
    window.installEventFilter(this);
}

bool ScreenCentring::eventFilter(QObject* /*watched*/, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (!shown) {
            shown = true;
            centre();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The frame's size is known once it differs from the client area's.
        if (shown && window.windowState() == Qt::WindowNoState
            && window.frameGeometry().size() != window.size()) {
            window.removeEventFilter(this);
            centre();
        }
        break;
    default:
        break;
    }
    return false;
}

void ScreenCentring::centre()
{
    const QRect available = window.screen()->availableGeometry();
    const QSize frame = window.frameGeometry().size();
    window.move(available.x() + (available.width() - frame.width()) / 2,
        available.y() + (available.height() - frame.height()) / 2);
}
