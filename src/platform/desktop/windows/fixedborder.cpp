#include "fixedborder.h"

#include "win32.h"

#include <platform/desktop/fixborder.h>
#include <QEvent>
#include <QWidget>

namespace {

// Without the thick frame the border offers no sizing edge, while the maximise and minimise boxes
// stay.
DWORD fixedStyle(DWORD style)
{
    return (style & ~DWORD(WS_THICKFRAME)) | WS_MAXIMIZEBOX | WS_MINIMIZEBOX;
}

} // namespace

void FixBorder(QWidget& window)
{
    new FixedBorder(window);
}

// Windows maximises such a window to the work area and restores it to its own rectangle; the
// minimum size keeps a restore from making it smaller.
FixedBorder::FixedBorder(QWidget& window)
    : QObject(&window)
    , window(window)
{
    window.setMinimumSize(window.size());
    fix();
    window.installEventFilter(this);
}

// Qt sets the style anew as it shows a window maximised.
bool FixedBorder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window
        && (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Show))
        fix();
    return false;
}

void FixedBorder::fix()
{
    const HWND native = NativeWindow(window);
    if (!native)
        return;
    const auto style = DWORD(GetWindowLongPtrW(native, GWL_STYLE));
    const DWORD fixed = fixedStyle(style);
    if (style == fixed)
        return;
    RECT client {};
    GetClientRect(native, &client);
    SetWindowLongPtrW(native, GWL_STYLE, LONG_PTR(fixed));
    if (IsZoomed(native)) {
        SetWindowPos(native, nullptr, 0, 0, 0, 0,
            SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // The thinner border would widen the client area: the frame is fitted around it again.
    const auto exStyle = DWORD(GetWindowLongPtrW(native, GWL_EXSTYLE));
    RECT frame = client;
    AdjustWindowRectExForDpi(&frame, fixed, FALSE, exStyle, GetDpiForWindow(native));
    SetWindowPos(native, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
        SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
