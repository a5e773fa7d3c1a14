#include <platform/desktop/nodrops.h>

// Windows hands a drag to a window through OLE, and Qt refuses it for a widget that accepts no
// drops: there is nothing to turn off.
void TakeNoDrops(QObject& /*owner*/) { }
