#include "win32.h"

#include <platform/desktop/fixborder.h>
#include <QWidget>

// Without the thick frame the border offers no sizing edge, while the maximise and minimise boxes
// stay. Windows maximises such a window to the work area and restores it to its own rectangle;
// the minimum size keeps a restore from making it smaller.
void FixBorder(QWidget& window)
{
    window.setMinimumSize(window.size());
    const HWND native = NativeWindow(window);
    RECT client {};
    GetClientRect(native, &client);
    const auto style = DWORD(GetWindowLongPtrW(native, GWL_STYLE));
    const DWORD fixed = (style & ~DWORD(WS_THICKFRAME)) | WS_MAXIMIZEBOX | WS_MINIMIZEBOX;
    SetWindowLongPtrW(native, GWL_STYLE, LONG_PTR(fixed));
    // The thinner border would widen the client area: the frame is fitted around it again.
    const auto exStyle = DWORD(GetWindowLongPtrW(native, GWL_EXSTYLE));
    RECT frame = client;
    AdjustWindowRectExForDpi(&frame, fixed, FALSE, exStyle, GetDpiForWindow(native));
    SetWindowPos(native, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
        SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
