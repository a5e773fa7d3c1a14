#include "win32.h"

#include <QGuiApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

HWND NativeWindow(QWidget& window)
{
    // Another platform's numbers (the offscreen one of the tests) are no window handles, and may
    // be another window's.
    if (QGuiApplication::platformName() != u"windows"_s)
        return nullptr;
    // Qt hands the native window over as a number.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<HWND>(window.winId());
}
