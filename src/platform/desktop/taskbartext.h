#pragma once

class QString;
class QWidget;

// Names a top-level window for the taskbar, apart from its caption.
void SetTaskbarText(QWidget& window, const QString& text);
