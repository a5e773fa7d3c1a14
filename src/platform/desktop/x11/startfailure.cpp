#include <cstdio>
#include <platform/desktop/startmessages.h>
#include <platform/kernel/stockstrings.h>
#include <QString>

// Qt ends the process with an abort when it cannot open a window, after a page of detail: the
// start says one sentence instead.
void ShowStartFailure()
{
    std::fprintf(stderr, "%s\n", qPrintable(StockStrings::NoDisplay));
}
