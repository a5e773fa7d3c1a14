#pragma once

#include <QString>

class QWidget;

// The name of the window's focused control, "form" for the window itself, "none" without a focus.
QString focusName(const QWidget& window);
