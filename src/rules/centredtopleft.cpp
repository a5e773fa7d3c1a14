#include "centredtopleft.h"

#include <algorithm>

QPoint CentredTopLeft(const QRect& available, const QSize& frame)
{
    return { available.x() + std::max(0, (available.width() - frame.width()) / 2),
        available.y() + std::max(0, (available.height() - frame.height()) / 2) };
}
