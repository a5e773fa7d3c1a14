#include "screencentre.h"

#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget& window)
{
    const QRect available = window.screen()->availableGeometry();
    const QSize frame = window.frameGeometry().size();
    window.move(available.x() + (available.width() - frame.width()) / 2,
        available.y() + (available.height() - frame.height()) / 2);
}
