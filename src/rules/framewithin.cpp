/*
 * Turns a window manager's four extents into margins, or into nothing where they exceed the
 * screen.
 */
#include "framewithin.h"

std::optional<QMargins> FrameWithin(const std::array<quint32, 4>& extents, const QSize& screen)
{
    const auto [left, right, top, bottom] = extents;
    // Added in 64 bits, because two 32-bit extents could wrap round to a small sum. What passes
    // also fits an int.
    if (quint64(left) + right > quint64(qMax(screen.width(), 0))
        || quint64(top) + bottom > quint64(qMax(screen.height(), 0)))
        return std::nullopt;
    return QMargins(int(left), int(top), int(right), int(bottom));
}
