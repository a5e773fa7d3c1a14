#include "platformchoice.h"
#include "sessionbuses.h"
#include "terminationsignals.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <platform/desktop/processsetup.h>
#include <platform/kernel/stockstrings.h>
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <rules/scalefactors.h>
#include <unistd.h>

namespace {

// Qt ends the process with an abort when it cannot open a window, after a page of detail: when it
// cannot reach a display, or, with a platform plugin that has no screen, when the first window is
// made. Its messages wait until the event loop first runs, the forms made and shown; a fatal one
// before then says one sentence and ends cleanly.
QStringList& startMessages()
{
    static QStringList messages;
    return messages;
}

void duringStart(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(StockStrings::NoDisplay));
        std::_Exit(EXIT_FAILURE);
    }
    startMessages().append(message);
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
        startMessages().append(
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
    qInstallMessageHandler(duringStart);
    dropUnusableScaleFactors();
    if (const QString note = ChooseSessionBuses(); !note.isEmpty())
        startMessages().append(note);
    ChoosePlatform();
    return argc;
}

void ReleaseStartMessages()
{
    ConnectAccessibility();
    // Qt owns the queued call.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    QTimer::singleShot(0, qApp, [] {
        qInstallMessageHandler(nullptr);
        for (const QString& message : std::as_const(startMessages()))
            std::fprintf(stderr, "%s\n", qPrintable(message));
        startMessages().clear();
    });
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
}
