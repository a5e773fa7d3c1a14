#include "screencentre.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

ScreenCentring::ScreenCentring(QWidget& window)
    : QObject(&window)
    , window(window)
{
    centre();
    window.installEventFilter(this);
}

// Moving a window while it is shown minimised or maximised would cost it that state; its frame is
// known once it is exposed in its normal state.
bool ScreenCentring::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window && event->type() == QEvent::Show) {
        if (QWindow* native = window.windowHandle())
            native->installEventFilter(this);
    } else if (watched != &window && event->type() == QEvent::Expose
        && window.windowState() == Qt::WindowNoState
        && window.frameGeometry().size() != window.size()) {
        watched->removeEventFilter(this);
        window.removeEventFilter(this);
        centre();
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
