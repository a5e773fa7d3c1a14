#include "shownframe.h"

#include <QGuiApplication>
#include <QWidget>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

QRect shownFrame(const QWidget& window)
{
#ifdef Q_OS_WIN
    if (QGuiApplication::platformName() == u"windows"_s) {
        RECT frame {};
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        GetWindowRect(reinterpret_cast<HWND>(window.winId()), &frame);
        // In the screen's pixels: Qt's pixels are the same at the suites' density.
        return { QPoint(frame.left, frame.top), QPoint(frame.right - 1, frame.bottom - 1) };
    }
#endif
    return window.frameGeometry();
}
