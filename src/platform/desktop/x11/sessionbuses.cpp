#include "busprobe.h"

#include <fcntl.h>
#include <platform/desktop/processsetup.h>
#include <platform/desktop/startmessages.h>
#include <platform/kernel/stockstrings.h>
#include <private/qguiapplication_p.h>
#include <QByteArray>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono;

// A session bus answers in about a millisecond, and starts its accessibility service in some
// tens; a plain Qt window opens in 50 to 70. A second more for a bus that never answers is
// noticed, but far less than Qt's own 25 seconds or no end at all.
constexpr milliseconds Patience = 1000ms;

// The user's session bus where systemd sessions keep it: a socket in the runtime folder, taken
// only where the folder is the user's own and closed to others (mode 0700) and the socket the
// user's too, neither a link. The address goes through the folder as it was checked, held open:
// no one else can put another socket in its place there.
QByteArray userBusAddress()
{
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        return {};
    const int held = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (held < 0)
        return {};
    struct stat status = {};
    struct stat bus = {};
    if (::fstat(held, &status) != 0 || status.st_uid != ::getuid()
        || (status.st_mode & 07777) != 0700
        || ::fstatat(held, "bus", &bus, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISSOCK(bus.st_mode)
        || bus.st_uid != ::getuid()) {
        ::close(held);
        return {};
    }
    // The folder stays open for as long as the program runs, for Qt to connect through.
    return "unix:path=/proc/self/fd/" + QByteArray::number(held) + "/bus";
}

bool answers(const QByteArray& address, BusProbe::Deadline deadline)
{
    return !BusProbe::CanTry(address) || BusProbe::Open(address, deadline).has_value();
}

// Returns one sentence for the user where a bus was left out, else nothing.
QString chooseBuses()
{
    const auto deadline = steady_clock::now() + Patience;
    // An accessibility bus that the user names is the only one that Qt takes.
    if (const QByteArray named = qgetenv("AT_SPI_BUS_ADDRESS"); !named.isEmpty()) {
        if (answers(named, deadline))
            return {};
        qunsetenv("AT_SPI_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        return StockStrings::AccessibilityBusSilent;
    }
    // Outside a desktop session Qt's D-Bus would launch a bus of its own and write its address
    // under the home folder; a program that keeps nothing must not.
    QByteArray session = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (session.isEmpty())
        session = userBusAddress();
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    if (session.isEmpty())
        return {};
    // A kind of address not tried here is Qt's to try.
    if (!BusProbe::CanTry(session)) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", session);
        return {};
    }
    std::optional<BusProbe> bus = BusProbe::Open(session, deadline);
    if (!bus)
        return StockStrings::SessionBusSilent;
    // Qt makes a program accessible where the session's accessibility service says that a screen
    // reader runs, or always where the user asks for it.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        const std::optional<bool> running = bus->NameHasOwner("org.a11y.Bus");
        if (!running)
            return StockStrings::SessionBusSilent;
        if (!*running)
            return {};
        const std::optional<bool> reader = bus->ScreenReaderEnabled();
        if (!reader)
            return StockStrings::AccessibilityBusSilent;
        if (!*reader)
            return {};
    }
    const std::optional<QByteArray> accessibility = bus->AccessibilityBusAddress();
    if (!accessibility || accessibility->isEmpty() || !answers(*accessibility, deadline))
        return StockStrings::AccessibilityBusSilent;
    qputenv("DBUS_SESSION_BUS_ADDRESS", session);
    qputenv("AT_SPI_BUS_ADDRESS", *accessibility);
    return {};
}

} // namespace

void ConnectAccessibility()
{
    if (qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return;
    // Qt's bridge connects to a bus so named as it is made, and says so before it listens:
    // it is told again, once the event loop runs.
    QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (auto* object = dynamic_cast<QObject*>(bridge))
        QMetaObject::invokeMethod(
            object, "enabledChanged", Qt::QueuedConnection, Q_ARG(bool, true));
}

void ChooseSessionBuses()
{
    if (const QString note = chooseBuses(); !note.isEmpty())
        AddStartMessage(note);
}
