#include "win32.h"

#include <array>
#include <platform/desktop/startmessages.h>
#include <platform/kernel/stockstrings.h>
#include <QFileInfo>
#include <QString>
#include <rules/applicationtitle.h>

// The application's error box, before the application object exists: the title is the one the
// taskbar would show, taken from the executable's name.
void ShowStartFailure()
{
    std::array<wchar_t, MAX_PATH> path {};
    GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    const QString title
        = ApplicationTitle(QFileInfo(QString::fromWCharArray(path.data())).fileName());
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(StockStrings::NoWindow.utf16()),
        reinterpret_cast<const wchar_t*>(title.utf16()), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
