#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Presents the platform's controls and message windows to assistive technology in the screen's
// pixels; Qt's own presentations place them in its device-independent pixels.
QAccessibleInterface* AccessibleControlFactory(const QString& className, QObject* object);
