#include "terminationsignals.h"

#include <cerrno>
#include <platform/desktop/endrequests.h>
#include <QSocketNotifier>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> Requests { SIGTERM, SIGHUP, SIGINT };

// The end of the socket that the handler writes to; set before any handler is installed.
volatile std::sig_atomic_t writeEnd = -1;

void onRequest(int /*signal*/)
{
    const int savedErrno = errno;
    const char byte = 1;
    // Non-blocking: when the socket is full, a request is already waiting to be read.
    [[maybe_unused]] const ssize_t written
        = ::send(writeEnd, &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    errno = savedErrno;
}

} // namespace

void WatchEndRequests(QObject& owner, std::function<void()> end)
{
    auto* requests = new TerminationSignals(&owner);
    QObject::connect(requests, &TerminationSignals::Received, &owner, std::move(end));
}

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets.data()) != 0)
        return;
    writeEnd = sockets[1];
    notifier = new QSocketNotifier(sockets[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);

    struct sigaction action = {};
    action.sa_handler = onRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Requests.size(); ++i) {
        ::sigaction(Requests[i], nullptr, &previous[i]);
        // A signal ignored from the start stays so, as nohup and a shell's background jobs ask.
        if (previous[i].sa_handler != SIG_IGN)
            ::sigaction(Requests[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier)
        return;
    for (std::size_t i = 0; i < Requests.size(); ++i)
        ::sigaction(Requests[i], &previous[i], nullptr);
    writeEnd = -1;
    delete notifier;
    ::close(sockets[0]);
    ::close(sockets[1]);
}

// Several requests that arrive together are one.
void TerminationSignals::drain()
{
    std::array<char, 64> bytes {};
    while (::read(sockets[0], bytes.data(), bytes.size()) > 0) { }
    emit Received();
}
