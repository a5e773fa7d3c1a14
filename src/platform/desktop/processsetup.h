#pragma once

// Sets the process up as Qt is to find it at its start, before the application object exists:
// Qt's messages held until ReleaseStartMessages, so that a start that cannot open a window ends
// the program with one German sentence, and on X11 desktops also one malloc arena, no input
// method unless the user has chosen one, the user's own session bus or none, and the platform
// plugin. Returns argc, so that the application object's constructor can call it before its base
// class is built.
int& SetUpProcessForQt(int& argc);

// Writes the messages that Qt held during its start, and lets Qt write its own again.
void ReleaseStartMessages();
