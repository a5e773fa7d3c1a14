#pragma once

// Holds Qt's messages from now until ReleaseStartMessages (processsetup.h), so that a start that
// cannot open a window says one sentence instead of Qt's page of detail. A fatal message calls
// the window system's failure, which reports the start's failure and ends the process with
// status 1.
void HoldStartMessages(void (*failure)());
