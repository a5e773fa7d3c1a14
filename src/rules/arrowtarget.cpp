/*
 * Searches the tab order circularly for the next control that can take the focus.
 */
#include "arrowtarget.h"

qsizetype ArrowTarget(const QList<bool>& enabled, qsizetype focused, bool forward)
{
    const qsizetype count = enabled.size();
    if (focused < 0 || focused >= count)
        return -1;
    for (qsizetype step = 1; step < count; ++step) {
        // Going back adds count - step, so the dividend is never negative: from 0 of 4, (0 + 3) %
        // 4 = 3.
        const qsizetype candidate = (focused + (forward ? step : count - step)) % count;
        if (enabled.at(candidate))
            return candidate;
    }
    return -1;
}
