#include "centredtopleft.h"

#include <algorithm>
#include <QtGlobal>

namespace {

// In 64 bits: a frame that some client claims can be as large as an int, and the sums with it
// larger.
int CentredStart(
    qint64 screenStart, qint64 screenSize, qint64 areaStart, qint64 areaSize, qint64 size)
{
    if (size <= areaSize) {
        const qint64 centred = screenStart + (screenSize - size) / 2;
        return int(std::max(areaStart, std::min(centred, areaStart + areaSize - size)));
    }
    // Larger than the screen too: the title bar at the start of the work area, where a panel
    // leaves it reachable.
    if (size > screenSize)
        return int(areaStart);
    // Too large for the work area, not for the screen: as much of it in the area as the screen
    // allows, all of it on the screen.
    return int(std::max(screenStart, std::min(areaStart, screenStart + screenSize - size)));
}

} // namespace

QPoint CentredTopLeft(const QRect& screen, const QRect& workArea, const QSize& frame)
{
    return {
        CentredStart(screen.x(), screen.width(), workArea.x(), workArea.width(), frame.width()),
        CentredStart(screen.y(), screen.height(), workArea.y(), workArea.height(), frame.height())
    };
}
