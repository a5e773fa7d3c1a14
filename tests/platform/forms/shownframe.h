#pragma once

#include <QRect>

class QWidget;

// A shown top-level window's frame as the window system shows it: on Windows' own platform the
// native window's rectangle, which the frame margins that Qt computes under Wine do not match;
// elsewhere Qt's frame geometry.
QRect shownFrame(const QWidget& window);
