#include "win32.h"

#include <platform/desktop/showrequest.h>

// The starting program hands the show state over in the start-up information (start /max,
// start /min, a shortcut's "Run" field); the command line carries none.
ShowRequest TakeShowRequest(int& /*argc*/, char** /*argv*/)
{
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (!(startup.dwFlags & STARTF_USESHOWWINDOW))
        return ShowRequest::Normal;
    switch (startup.wShowWindow) {
    case SW_SHOWMAXIMIZED:
        return ShowRequest::Maximized;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        return ShowRequest::MinNoActive;
    default:
        return ShowRequest::Normal;
    }
}
