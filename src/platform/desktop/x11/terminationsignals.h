#pragma once

#include <array>
#include <csignal>
#include <QObject>

class QSocketNotifier;

// The requests to end that reach a process from outside (SIGTERM from kill or the end of the
// desktop session, SIGHUP from a closed terminal, SIGINT from Ctrl+C in one), delivered as a Qt
// signal by whichever event loop runs, a modal window's included. The handler itself only writes
// a byte to a socket that the event loop watches.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    // Puts back the handlers that were there before.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void Received();

private:
    void drain();

    std::array<int, 2> sockets { -1, -1 };
    std::array<struct sigaction, 3> previous {};
    QSocketNotifier* notifier = nullptr;
};
