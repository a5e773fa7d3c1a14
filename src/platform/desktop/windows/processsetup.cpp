#include <platform/desktop/processsetup.h>
#include <QCoreApplication>

// Qt is linked in with every plugin that Kivrel uses: no plugin is loaded from Qt's install
// folder, which need not be the user's; Qt adds the program's own folder.
void LoadPluginsFromProgramFolderOnly()
{
    QCoreApplication::setLibraryPaths({});
}

// What the rest of the set-up does on X11 desktops Windows has no need of.

// A program without a console has no standard streams whose numbers a file could take: Windows
// hands out handles; and a reader that has gone away raises no signal.
void GuardStandardStreams() { }

// The C run-time's malloc takes from one heap for the whole process: there are no arenas.
void UseOneMallocArena() { }

// Qt for Windows speaks to the system's input method itself, without a plugin to load.
void LoadNoInputMethodUnlessChosen() { }

// Windows users set the density in the display settings, which Qt takes from Windows; the
// variables are a developer's tool there, and left to Qt.
void DropUnusableScaleFactors() { }

// Assistive technology reaches a Windows program through UI Automation, without a bus.
void ChooseSessionBuses() { }
void ConnectAccessibility() { }

// Windows has one window system, and Qt for Windows one platform plugin for it.
void ChoosePlatform() { }
