/*
 * Scales a layout in two steps: the font's pixel height follows the screen's density, then
 * positions and sizes follow the ratio of the measured to the design text height.
 */
#include "densityscale.h"

#include <algorithm>
#include <QtNumeric>

int DensityScale::FontPixels(int designPixels, int screenDpi, int designPpi)
{
    // At 96 design ppi, 10 px on a 48 dpi screen is reckoned at 72 dpi: 7.5, rounded to 8.
    return qRound(qreal(designPixels) * std::max(screenDpi, ReadableDpi) / designPpi);
}

DensityScale::DensityScale(int designTextHeight, int measuredTextHeight)
    : designTextHeight(designTextHeight)
    , measuredTextHeight(measuredTextHeight)
{ }

int DensityScale::operator()(int designPixels) const
{
    return qRound(qreal(designPixels) * measuredTextHeight / designTextHeight);
}

QRect DensityScale::operator()(const QRect& design) const
{
    const DensityScale& scaled = *this;
    return { scaled(design.x()), scaled(design.y()), scaled(design.width()),
        scaled(design.height()) };
}
