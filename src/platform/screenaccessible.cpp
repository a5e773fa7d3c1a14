/*
 * Reports a widget's accessible rectangle after passing Qt's own through ScreenPixels.
 */
#include "screenaccessible.h"

#include "screenpixels.h"

QRect ScreenAccessible::rect() const
{
    return ScreenPixels(*widget(), QAccessibleWidget::rect());
}
