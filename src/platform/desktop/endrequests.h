#pragma once

#include <functional>

class QObject;

// Calls back, on the GUI thread and in whichever event loop runs, when the desktop asks the
// program to end from outside: on X11 desktops SIGTERM (kill, the end of the session), SIGHUP (a
// closed terminal) and SIGINT (Ctrl+C in one); on Windows the end of the session. The watch lasts
// as long as the owner.
void WatchEndRequests(QObject& owner, std::function<void()> end);

// On X11 desktops, from the process's set-up until the watch begins, a request to end ends the
// program at once, with status 0: there is nothing yet to close.
void EndAtOnceOnRequests();
