#include "taskbarwindow.h"
#include "win32.h"

#include <platform/desktop/taskbartext.h>
#include <QWidget>

// Windows names a window's taskbar button after its caption: the text stands on a window of its
// own, which owns the form. Off Windows' own platform (the tests' offscreen one) there is no
// taskbar, and Qt keeps the text.
void SetTaskbarText(QWidget& window, const QString& text)
{
    window.setWindowIconText(text);
    if (NativeWindow(window))
        new TaskbarWindow(window, text);
}
