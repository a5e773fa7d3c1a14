#include "taskbarwindow.h"

#include "win32.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

// A pop-up's border is never held to a smallest size, so the window keeps no area at all; the
// caption, system menu and minimise box make it a window that the taskbar shows and the task
// switcher offers.
constexpr DWORD ButtonStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS;

// What the window asks of the form, posted to itself.
enum : UINT { PassActivation = WM_APP, FollowButton, CloseForm };

} // namespace

TaskbarWindow::TaskbarWindow(QWidget& form, const QString& title)
    : QObject(&form)
    , form(form)
{
    button.setTitle(title);
    button.setIcon(form.windowIcon());
    button.create();
    handle = reinterpret_cast<HWND>(button.winId()); // NOLINT(performance-no-int-to-ptr)
    SetWindowLongPtrW(handle, GWL_STYLE, LONG_PTR(ButtonStyle));
    // At the primary monitor's centre, behind the form, where a window system that gives it a
    // pixel (Wine's) hides that. Shown by its position, not by ShowWindow: Windows hands the show
    // state of the start-up information (start /min, start /max) to a program's first ShowWindow,
    // which is the form's.
    MONITORINFO primary {};
    primary.cbSize = sizeof primary;
    GetMonitorInfoW(MonitorFromPoint({}, MONITOR_DEFAULTTOPRIMARY), &primary);
    const RECT& screen = primary.rcMonitor;
    SetWindowPos(handle, nullptr, (screen.left + screen.right) / 2,
        (screen.top + screen.bottom) / 2, 0, 0,
        SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    form.windowHandle()->setTransientParent(&button);
    // Qt sets the owner at a show of the form, but not at a minimised one.
    SetWindowLongPtrW(NativeWindow(form), GWLP_HWNDPARENT, LONG_PTR(handle));
    form.installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TaskbarWindow::~TaskbarWindow()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TaskbarWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &form && event->type() == QEvent::WindowStateChange)
        followForm();
    return false;
}

// The button shows the form minimised while it is, and takes the focus neither way.
void TaskbarWindow::followForm()
{
    const bool minimised = form.isMinimized();
    if (bool(IsIconic(handle)) != minimised)
        ShowWindow(handle, minimised ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
}

// A click on the button, or its menu, minimises or restores the window that it stands for.
void TaskbarWindow::followButton(bool minimised)
{
    if (form.isMinimized() == minimised)
        return;
    if (minimised) {
        form.showMinimized();
        return;
    }
    form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
    activateForm();
}

// The focus belongs to the form; Qt hands it on to the message that the form waits for.
void TaskbarWindow::activateForm()
{
    if (!form.isMinimized())
        form.activateWindow();
}

bool TaskbarWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->hwnd != handle)
        return false;
    switch (msg->message) {
    // Each request is passed on once Windows has finished with the message that made it: the
    // window posts it to itself.
    case WM_ACTIVATE:
        if (LOWORD(msg->wParam) != WA_INACTIVE)
            PostMessageW(handle, PassActivation, 0, 0);
        *result = 0;
        return true;
    case WM_SIZE:
        if (msg->wParam == SIZE_MINIMIZED || msg->wParam == SIZE_RESTORED)
            PostMessageW(handle, FollowButton, msg->wParam == SIZE_MINIMIZED, 0);
        return false;
    case WM_CLOSE:
        PostMessageW(handle, CloseForm, 0, 0);
        *result = 0;
        return true;
    case PassActivation:
        activateForm();
        return true;
    case FollowButton:
        followButton(msg->wParam != 0);
        return true;
    case CloseForm:
        form.close();
        return true;
    default:
        return false;
    }
}
