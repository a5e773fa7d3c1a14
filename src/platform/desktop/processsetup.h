#pragma once

// The steps that ready the process for Qt before the application object exists, each as the
// window system needs it: Qt takes its environment, its plugins and the standard streams as it
// starts. TApplication runs them, in their order, before its QApplication base is built; holding
// Qt's messages is one of them (startmessages.h), and so is ending at once on a request to end
// (endrequests.h).

// On X11 desktops a standard stream that the one who started the program closed is opened on
// /dev/null, and a reader of the program's output that has gone away is no reason to end.
void GuardStandardStreams();

// On X11 desktops Qt's helper threads take their memory from the one malloc arena.
void UseOneMallocArena();

// On X11 desktops Qt loads no input method, unless the user has chosen one (QT_IM_MODULE).
void LoadNoInputMethodUnlessChosen();

// On X11 desktops a scale factor (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) that gives no usable
// window is dropped, and the user told among the start messages.
void DropUnusableScaleFactors();

// On X11 desktops chooses the buses that Qt's accessibility bridge is to use, and tells Qt through
// its environment; the bridge connects to them on the main thread and would wait for an answer
// without end. The session bus is the one that the session names, else the user's own in the
// runtime folder; a bus that does not answer in a short while is left out, and so is the
// accessibility bus that it names, with one sentence for the user among the start messages. The
// address on the display's root window (AT_SPI_BUS), which any client of the display can set, is
// never used: Qt reads it only while it has a session bus and no accessibility bus named, and it
// is given the one or neither.
void ChooseSessionBuses();

// On X11 desktops chooses Qt's platform plugin. In a Wayland session with an X display at hand,
// X11 comes first: only there can a window centre itself and keep a fixed size that still
// maximises. Wayland stays the fallback for an X display that does not answer. A user's own
// QT_QPA_PLATFORM always wins.
void ChoosePlatform();

// On Windows Qt loads no plugin from its install folder, only from the program's own.
void LoadPluginsFromProgramFolderOnly();

// Once the application object exists: on X11 desktops makes the program accessible on the
// accessibility bus that was chosen, as Qt 6.4 does itself only for one that it looks up on its
// own.
void ConnectAccessibility();
