#include <platform/desktop/processsetup.h>

// Qt and its plugins are the system's own packages, in the folders that the package system keeps:
// Qt loads them from there.
void LoadPluginsFromProgramFolderOnly() { }
