#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner that centres a frame of the given size on the screen. Where the centred
// frame would reach beyond the work area (a panel's strip, or the area itself being too small),
// it is moved into the work area as far as it fits there; a frame larger than the work area keeps
// its top-left corner inside it, so that its title bar can be reached.
QPoint CentredTopLeft(const QRect& screen, const QRect& workArea, const QSize& frame);
