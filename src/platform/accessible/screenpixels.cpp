#include "screenpixels.h"

#include <QScreen>
#include <QWidget>

QRect ScreenPixels(const QWidget& widget, const QRect& rect)
{
    // A hidden widget has no place.
    if (rect.isNull())
        return rect;
    const qreal ratio = widget.devicePixelRatio();
    const QPoint origin = widget.screen()->geometry().topLeft();
    const auto onScreen = [&](QPoint point) { return origin + (point - origin) * ratio; };
    // Both edges are rounded, not the size: lines that adjoin in Qt's pixels adjoin on the screen.
    const QPoint topLeft = onScreen(rect.topLeft());
    const QPoint end = onScreen(rect.topLeft() + QPoint(rect.width(), rect.height()));
    return { topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()) };
}
