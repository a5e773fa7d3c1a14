/*
 * Reads the window's own focus widget, which Qt remembers even while the window is inactive.
 */
#include "focusname.h"

#include <QWidget>

using namespace Qt::StringLiterals;

QString focusName(const QWidget& window)
{
    const QWidget* focused = window.focusWidget();
    if (!focused)
        return u"none"_s;
    return focused == &window ? u"form"_s : focused->objectName();
}
