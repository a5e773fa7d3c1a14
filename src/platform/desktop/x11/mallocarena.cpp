#include <malloc.h>
#include <platform/desktop/processsetup.h>

// The program's own code runs in one thread: Qt's helper threads need no malloc arenas of their
// own, each with pages of its own.
void UseOneMallocArena()
{
    mallopt(M_ARENA_MAX, 1);
}
