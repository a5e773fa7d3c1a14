#pragma once

class QString;
class QWidget;

// Presses keys as QKeySequence spells them ("Alt+S, Return", up to four), each to the window's
// focused control or, without one, to the window itself, as the window system delivers them. A
// key that QKeySequence does not know fails the test.
void pressKeys(QWidget& window, const QString& keys);
