#pragma once

class QWidget;

// Centres a top-level window's frame on its screen once, before the user sees it where the window
// system lets the frame be known by then, and never again once the user or the window manager has
// moved it. A window that belongs to another (a message to its form) opens on that one's screen.
// When a change of the screens leaves its title bar out of reach, it comes back onto the screen.
// The window has its final size.
void CentreOnScreen(QWidget& window);
