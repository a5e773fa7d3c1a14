#pragma once

class QString;
class QWidget;

// Names a top-level window for the taskbar, apart from its caption. On X11 a taskbar reads the
// window's icon name: the EWMH one, which Qt sets, or else the ICCCM one, which Qt leaves unset.
void SetTaskbarText(QWidget& window, const QString& text);
