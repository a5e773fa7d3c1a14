#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

class QWidget;

// A top-level window as the window system has it, through Qt's private platform interface. Kept
// apart from the suites: on Windows those headers bring in <windows.h>, whose MessageBox macro
// would rename the platform's class of that name.

// Where the window system shows the window, in the screen's pixels.
QRect nativeGeometry(const QWidget& window);
// Moves the shown window to a place in the screen's pixels, as a window manager does.
void moveNatively(QWidget& window, QPoint topLeft);
// What the window's backing store holds, as the window system is given it.
QImage shownImage(const QWidget& window);
