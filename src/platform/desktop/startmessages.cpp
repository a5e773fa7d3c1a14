/*
 * Queues Qt's messages in memory until their release prints them to standard error in order of
 * arrival; a fatal one ends the process instead.
 */
#include "startmessages.h"

#include <cstdio>
#include <cstdlib>
#include <platform/desktop/processsetup.h>
#include <QString>
#include <QStringList>

namespace {

QStringList& startMessages()
{
    static QStringList messages;
    return messages;
}

void (*startFailure)() = nullptr;

void holdStartMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        startFailure();
        // Qt would abort once the handler returned; the messages held so far go unwritten.
        std::_Exit(EXIT_FAILURE);
    }
    startMessages().append(message);
}

} // namespace

void HoldStartMessages(void (*failure)())
{
    startFailure = failure;
    qInstallMessageHandler(holdStartMessage);
}

void ReleaseStartMessages()
{
    // Null brings back Qt's own handler, before the loop, so no message of Qt's joins the list
    // while it is walked.
    qInstallMessageHandler(nullptr);
    for (const QString& message : std::as_const(startMessages()))
        std::fprintf(stderr, "%s\n", qPrintable(message));
    startMessages().clear();
}
