#pragma once

#include <QRect>

// How a layout made in pixels at a design density follows the screen. The design font's pixel
// height follows the screen's density; when a line of text then measures other than it did at
// design time (another density, or another font standing in for a missing one), every position
// and size follows the measured height. Each value is rounded to the nearest pixel on its own.
class DensityScale
{
public:
    // The pixel height of the font that stands for the design font on a screen of that density.
    static int FontPixels(int designPixels, int screenDpi, int designPpi);

    // From the height of a line of text at design time to its height as measured on this screen.
    DensityScale(int designTextHeight, int measuredTextHeight);

    int operator()(int designPixels) const;
    QRect operator()(const QRect& design) const;

private:
    int designTextHeight;
    int measuredTextHeight;
};
