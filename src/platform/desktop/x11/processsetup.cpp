#include "platformchoice.h"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <platform/desktop/processsetup.h>
#include <platform/desktop/startmessages.h>
#include <platform/kernel/stockstrings.h>
#include <QByteArray>
#include <QString>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Qt ends the process with an abort when it cannot reach a display, after a page of detail: the
// start says one sentence instead.
void sayNoDisplay()
{
    std::fprintf(stderr, "%s\n", qPrintable(StockStrings::NoDisplay));
}

// The user's session bus where systemd sessions keep it, found as D-Bus itself finds it: a socket
// of the user's own in the runtime folder. Empty when there is none.
QByteArray userBusAddress()
{
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        return {};
    const QByteArray path = folder + "/bus";
    struct stat status = {};
    if (::stat(path.constData(), &status) != 0 || !S_ISSOCK(status.st_mode)
        || status.st_uid != ::getuid())
        return {};
    // An address writes every byte but [-0-9A-Za-z_/.*] as %XX.
    return "unix:path=" + path.toPercentEncoding("/*", "~");
}

} // namespace

int& SetUpProcessForQt(int& argc)
{
    // The program's own code runs in one thread: Qt's helper threads need no malloc arenas of
    // their own, each with pages of its own.
    mallopt(M_ARENA_MAX, 1);
    // There is no text input, so no input method to load, unless the user has chosen one.
    if (!qEnvironmentVariableIsSet("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", "none");
    HoldStartMessages(sayNoDisplay);
    // Outside a desktop session Qt's D-Bus would launch a bus of its own and write its address
    // under the home folder; a program that keeps nothing must not. The user's own bus, where
    // screen readers find programs, is joined all the same.
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
        const QByteArray userBus = userBusAddress();
        qputenv("DBUS_SESSION_BUS_ADDRESS", userBus.isEmpty() ? "disabled:" : userBus);
    }
    ChoosePlatform();
    return argc;
}
