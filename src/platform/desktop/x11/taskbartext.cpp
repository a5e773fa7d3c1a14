#include <platform/desktop/taskbartext.h>
#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

// A taskbar reads the window's icon name: the EWMH one, which Qt sets, or else the ICCCM one,
// which Qt leaves unset.
void SetTaskbarText(QWidget& window, const QString& text)
{
    window.setWindowIconText(text);
    // The offscreen platform answers for X11 too, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    // WM_ICON_NAME is Latin-1 text.
    const QByteArray name = text.toLatin1();
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()),
        XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8, quint32(name.size()), name.constData());
}
