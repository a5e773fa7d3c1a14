#include "win32.h"

#include <QWidget>

HWND NativeWindow(QWidget& window)
{
    return reinterpret_cast<HWND>(window.winId());
}
