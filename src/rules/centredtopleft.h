#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner that centres a frame of the given size on the screen. Where the centred
// frame would reach beyond the work area (a panel's strip), it is moved into the work area. A
// frame larger than the work area (a dock that leaves little of the screen) stays on the screen,
// over as much of the work area as it can; one larger than the screen keeps its top-left corner
// at the start of the work area, so that its title bar can be reached.
QPoint CentredTopLeft(const QRect& screen, const QRect& workArea, const QSize& frame);
