#include <platform/desktop/processsetup.h>
#include <QByteArray>
#include <QtGlobal>

void ChoosePlatform()
{
    // Qt itself puts Wayland first on the same signs of a Wayland session.
    const bool waylandSession
        = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (waylandSession && !qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}
