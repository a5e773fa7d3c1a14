#include "win32.h"

#include <platform/desktop/showrequest.h>
#include <QWidget>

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

// Windows shows a window that first shows minimised without the focus (SW_SHOWMINNOACTIVE); Qt's
// attribute for a show without activating would show it normal (SW_SHOWNOACTIVATE).
void PrepareFirstShow(QWidget& /*window*/, ShowRequest /*request*/) { }
