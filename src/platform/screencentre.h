#pragma once

class QWidget;

// Moves a top-level window to the centre of its screen's available area; its frame is centred
// where the window manager has told its size, else its client area.
void CentreOnScreen(QWidget& window);
