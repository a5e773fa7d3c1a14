#pragma once

#include <QStringView>

// Whether Qt can draw a usable window at the scale factors that a variable gives: QT_SCALE_FACTOR's
// one number, or QT_SCREEN_SCALE_FACTORS' list, each factor alone or after a screen's name and
// "=", separated by ";". An empty value asks for nothing and is usable; anything that is not a
// number in [MinScaleFactor, MaxScaleFactor] is not.
bool UsableScaleFactors(QStringView value);

// Below 0.75, 10 px text is drawn smaller than the 7.5 px of one pixel a point, where it turns
// unreadable (the lowest density that forms keep, 72 ppi, against 96).
inline constexpr double MinScaleFactor = 0.75;
// Twice the largest device pixel ratio that screens have (4); the window is then 2192 by 2088
// pixels and still fits a 5K screen, while at a million it would reach past X11's 32767.
inline constexpr double MaxScaleFactor = 8;
