#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Presents the platform's forms, controls and message windows to assistive technology in the
// screen's pixels, forms as windows rather than plain panes; Qt's own presentations place them in
// its device-independent pixels.
QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object);
