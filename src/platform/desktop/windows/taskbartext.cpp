#include <platform/desktop/taskbartext.h>
#include <QWidget>

void SetTaskbarText(QWidget& window, const QString& text)
{
    window.setWindowIconText(text);
}
