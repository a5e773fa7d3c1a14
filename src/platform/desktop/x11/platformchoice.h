#pragma once

// Chooses Qt's platform plugin, before the application object exists. In a Wayland session with
// an X display at hand, X11 comes first: only there can a window centre itself and keep a fixed
// size that still maximises. Wayland stays the fallback for an X display that does not answer.
// A user's own QT_QPA_PLATFORM always wins.
void ChoosePlatform();
