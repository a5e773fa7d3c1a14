#include <platform/desktop/taskbartext.h>
#include <QWidget>

// Windows names a window's taskbar button after its caption; a text of its own would take a
// hidden application window that owns the form and stands on the taskbar for it, which Kivrel
// does not make. Qt keeps the text for the platforms that show it.
void SetTaskbarText(QWidget& window, const QString& text)
{
    window.setWindowIconText(text);
}
