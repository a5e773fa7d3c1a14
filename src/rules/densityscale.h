#pragma once

#include <QRect>

// How a layout made in pixels at a design density follows the screen. The design font's pixel
// height follows the screen's density; when a line of text then measures other than it did at
// design time (another density, or another font standing in for a missing one), every position
// and size follows the measured height. Each value is rounded to the nearest pixel on its own.
class DensityScale
{
public:
    // Below this density text would be unreadable, and the buttons' glyphs, pictures that keep
    // their pixels, would leave their captions no room: 10 px text becomes 8 px here (one pixel a
    // point), the smallest at which every caption of the design font still fits its button.
    static constexpr int ReadableDpi = 72;

    // The pixel height of the font that stands for the design font on a screen of that density;
    // a screen below ReadableDpi gets the font of one at ReadableDpi.
    static int FontPixels(int designPixels, int screenDpi, int designPpi);

    // From the height of a line of text at design time to its height as measured on this screen.
    DensityScale(int designTextHeight, int measuredTextHeight);

    int operator()(int designPixels) const;
    QRect operator()(const QRect& design) const;

private:
    int designTextHeight;
    int measuredTextHeight;
};
