/*
 * Reads and moves a window through its platform window and backing store, below the widget's own
 * geometry. The native window must exist, as it does once the widget has been shown.
 */
#include "nativewindow.h"

#include <QBackingStore>
#include <qpa/qplatformbackingstore.h>
#include <qpa/qplatformwindow.h>
#include <QWidget>
#include <QWindow>

QRect nativeGeometry(const QWidget& window)
{
    return window.windowHandle()->handle()->geometry();
}

void moveNatively(QWidget& window, QPoint topLeft)
{
    QPlatformWindow* native = window.windowHandle()->handle();
    // The native size is passed back unchanged, so that only the place changes.
    native->setGeometry(QRect(topLeft, native->geometry().size()));
}

QImage shownImage(const QWidget& window)
{
    return window.backingStore()->handle()->toImage();
}
