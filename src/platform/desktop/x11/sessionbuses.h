#pragma once

#include <QString>

// Chooses the buses that Qt's accessibility bridge is to use, before the application object
// exists, and tells Qt through its environment; the bridge connects to them on the main thread
// and would wait for an answer without end. The session bus is the one that the session names,
// else the user's own in the runtime folder; a bus that does not answer in a short while is left
// out, and so is the accessibility bus that it names. The address on the display's root window
// (AT_SPI_BUS), which any client of the display can set, is never used: Qt reads it only while it
// has a session bus and no accessibility bus named, and it is given the one or neither.
// Returns one sentence for the user where a bus was left out, else nothing.
QString ChooseSessionBuses();

// Once the application object exists: makes the program accessible on the accessibility bus that
// was chosen, as Qt 6.4 does itself only for one that it looks up on its own.
void ConnectAccessibility();
