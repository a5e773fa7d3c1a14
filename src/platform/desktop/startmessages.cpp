#include "startmessages.h"

#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTimer>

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

void AddStartMessage(const QString& message)
{
    startMessages().append(message);
}

void WriteStartMessagesOnceRunning()
{
    // Qt owns the queued call.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        qInstallMessageHandler(nullptr);
        for (const QString& message : std::as_const(startMessages()))
            std::fprintf(stderr, "%s\n", qPrintable(message));
        startMessages().clear();
    });
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
}
