#pragma once

// Sets the process up as Qt is to find it at its start, before the application object exists:
// Qt's messages held until the event loop first runs, so that a start that cannot open a window
// ends the program with one German sentence, and on X11 desktops also the standard streams open,
// no end by a closed pipe, requests to end taken from the first moment, one malloc arena, no input
// method unless the user has chosen one, only scale factors that give a usable window, only buses
// that answer, and the platform plugin. Returns argc, so that the application object's
// constructor can call it before its base class is built.
int& SetUpProcessForQt(int& argc);

// Called once the application object exists: the held messages are written once the event loop
// first runs. On X11 desktops it also makes the program accessible on the accessibility bus
// chosen at the set-up.
void FinishProcessSetUp();
