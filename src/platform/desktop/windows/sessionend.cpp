#include "sessionend.h"

#include "win32.h"

#include <cstdlib>
#include <platform/desktop/endrequests.h>
#include <QCoreApplication>

// Windows asks a program to end through its windows, and ends one that has none yet itself.
void EndAtOnceOnRequests() { }

void WatchEndRequests(QObject& owner, std::function<void()> end)
{
    new SessionEnd(owner, std::move(end));
}

SessionEnd::SessionEnd(QObject& owner, std::function<void()> end)
    : QObject(&owner)
    , end(std::move(end))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

SessionEnd::~SessionEnd()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

// Windows ends the process as soon as the end of the session has been told to every window: the
// program closes as its close box closes it, and ends there. The message comes once for each of
// its windows, Qt's hidden ones among them.
bool SessionEnd::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_ENDSESSION || !msg->wParam)
        return false;
    end();
    std::exit(EXIT_SUCCESS);
}
