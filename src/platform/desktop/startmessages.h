#pragma once

class QString;

// Holds Qt's messages from now until the event loop first runs, so that a start that cannot open
// a window says one sentence instead of Qt's page of detail: Qt ends the process with an abort
// when it cannot reach a display, or, with a platform plugin that has no screen, when the first
// window is made. A fatal message until then calls the window system's failure, which tells the
// user, and ends the process with status 1.
void HoldStartMessages(void (*failure)());

// The window system's failure: on X11 desktops one sentence on standard error, on Windows the
// application's error box.
void ShowStartFailure();

// A message of the set-up's own for the user, written with Qt's held ones.
void AddStartMessage(const QString& message);

// Once the application object exists: when the event loop first runs, the forms made and shown,
// writes the messages held and lets Qt write its own again.
void WriteStartMessagesOnceRunning();
