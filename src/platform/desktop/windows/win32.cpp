#include "win32.h"

#include <QWidget>

HWND NativeWindow(QWidget& window)
{
    // Qt hands the native window over as a number.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<HWND>(window.winId());
}
