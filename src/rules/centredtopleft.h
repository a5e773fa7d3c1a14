#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner that centres a frame of the given size in the available area; a frame
// larger than the area keeps its top-left corner inside it, so that its title bar can be reached.
QPoint CentredTopLeft(const QRect& available, const QSize& frame);
