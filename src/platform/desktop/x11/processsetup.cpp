#include "platformchoice.h"
#include "sessionbuses.h"
#include "terminationsignals.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <platform/desktop/processsetup.h>
#include <platform/desktop/startmessages.h>
#include <platform/kernel/stockstrings.h>
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <rules/scalefactors.h>
#include <unistd.h>

namespace {

// Qt ends the process with an abort when it cannot open a window, after a page of detail: the
// start says one sentence instead.
void sayNoDisplay()
{
    std::fprintf(stderr, "%s\n", qPrintable(StockStrings::NoDisplay));
}

// A standard stream closed by the one who started the program would be the number of the next
// file opened, the X server's socket among them, and a message meant for the user would go there.
void openClosedStandardStreams()
{
    for (int stream : { STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO }) {
        if (::fcntl(stream, F_GETFD) < 0)
            ::open("/dev/null", O_RDWR);
    }
}

// A factor out of range gives no window, or one of a pixel or wider than X11 can place; the
// screen's own factor serves instead, and the user is told.
void dropUnusableScaleFactors()
{
    for (const char* variable : { "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS" }) {
        const QString value = qEnvironmentVariable(variable);
        if (UsableScaleFactors(value))
            continue;
        qunsetenv(variable);
        AddStartMessage(
            StockStrings::UnusableScaleFactor.arg(QString::fromLatin1(variable), value));
    }
}

} // namespace

int& SetUpProcessForQt(int& argc)
{
    openClosedStandardStreams();
    // A reader of the program's output that has gone away is no reason to end.
    std::signal(SIGPIPE, SIG_IGN);
    EndAtOnceOnRequests();
    // The program's own code runs in one thread: Qt's helper threads need no malloc arenas of
    // their own, each with pages of its own.
    mallopt(M_ARENA_MAX, 1);
    // There is no text input, so no input method to load, unless the user has chosen one.
    if (!qEnvironmentVariableIsSet("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", "none");
    HoldStartMessages(sayNoDisplay);
    dropUnusableScaleFactors();
    if (const QString note = ChooseSessionBuses(); !note.isEmpty())
        AddStartMessage(note);
    ChoosePlatform();
    return argc;
}

void FinishProcessSetUp()
{
    ConnectAccessibility();
    WriteStartMessagesOnceRunning();
}
