#include "x11.h"

#include <platform/desktop/taskbartext.h>
#include <QWidget>

// A taskbar reads the window's icon name: the EWMH one, which Qt sets, or else the ICCCM one,
// which Qt leaves unset.
void SetTaskbarText(QWidget& window, const QString& text)
{
    window.setWindowIconText(text);
    // The offscreen platform answers for X11 too, without a connection.
    if (!X11::connection())
        return;
    // WM_ICON_NAME is Latin-1 text.
    X11::setIconName(xcb_window_t(window.winId()), text.toLatin1());
}
