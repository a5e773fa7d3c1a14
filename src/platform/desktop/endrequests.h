#pragma once

#include <functional>

class QObject;

// Calls back, on the GUI thread and in whichever event loop runs, when the desktop asks the
// program to end from outside: on X11 desktops SIGTERM (kill, the end of the session), SIGHUP (a
// closed terminal) and SIGINT (Ctrl+C in one); on Windows the end of the session. The watch lasts
// as long as the owner.
void WatchEndRequests(QObject& owner, std::function<void()> end);
