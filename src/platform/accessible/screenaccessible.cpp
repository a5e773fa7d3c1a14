/*
 * Scales Qt's global rectangle through ScreenPixels, which returns a null one unchanged.
 */
#include "screenaccessible.h"

#include <platform/accessible/screenpixels.h>

QRect ScreenAccessible::rect() const
{
    return ScreenPixels(*widget(), QAccessibleWidget::rect());
}
