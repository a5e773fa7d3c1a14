/*
 * Centres a frame on the screen, each axis on its own, then clamps it to the work area.
 */
#include "centredtopleft.h"

#include <algorithm>

namespace {

int CentredStart(int screenStart, int screenSize, int areaStart, int areaSize, int size)
{
    const int centred = screenStart + (screenSize - size) / 2;
    // The start of the area wins last: area 0 to 100 and size 120 give max(0, -20) = 0.
    return std::max(areaStart, std::min(centred, areaStart + areaSize - size));
}

} // namespace

QPoint CentredTopLeft(const QRect& screen, const QRect& workArea, const QSize& frame)
{
    return {
        CentredStart(screen.x(), screen.width(), workArea.x(), workArea.width(), frame.width()),
        CentredStart(screen.y(), screen.height(), workArea.y(), workArea.height(), frame.height())
    };
}
