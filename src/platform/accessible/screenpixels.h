#pragma once

#include <QRect>

class QWidget;

// Where a rectangle in the global coordinates that the widget's window uses lies in the screen's
// own pixels, in which assistive technology measures and clicks. On a screen that Qt scales, the
// two differ by the window's device pixel ratio about the screen's top-left corner, which keeps
// its place in both.
QRect ScreenPixels(const QWidget& widget, const QRect& rect);
