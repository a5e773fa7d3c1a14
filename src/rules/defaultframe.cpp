/*
 * Picks the button to frame, the focus taking precedence over the default flag.
 */
#include "defaultframe.h"

#include <algorithm>

qsizetype FramedButton(const QList<FrameButton>& buttons, qsizetype focused)
{
    if (focused >= 0 && focused < buttons.size())
        return focused;
    const auto first = std::find_if(buttons.cbegin(), buttons.cend(),
        [](const FrameButton& button) { return button.formDefault; });
    // Only the first default button counts: where it is disabled, a later enabled one is not
    // tried.
    if (first == buttons.cend() || !first->enabled)
        return -1;
    return first - buttons.cbegin();
}
