#pragma once

#include <array>
#include <chrono>
#include <csignal>
#include <QObject>

class QSocketNotifier;

// The requests to end that reach a process from outside (SIGTERM from kill or the end of the
// desktop session, SIGHUP from a closed terminal, SIGINT from Ctrl+C in one), delivered as a Qt
// signal by whichever event loop runs, a modal window's included. The handler itself only writes
// a byte to a socket that the event loop watches. Before any of them is watched, a request ends
// the program at once (EndAtOnceOnRequests).
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    // Puts back the handlers that were there before.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // From the first request on, the process ends with status 0 once the grace has passed, should
    // the event loop not have ended it by then: the main thread may be stuck in a blocking call.
    void EndAtTheLatestAfter(std::chrono::milliseconds grace);

signals:
    void Received();

private:
    void drain();

    std::array<int, 2> sockets { -1, -1 };
    std::array<struct sigaction, 3> previous {};
    QSocketNotifier* notifier = nullptr;
    bool endsAtTheLatest = false;
    struct sigaction previousAlarm = {};
};
