#include "terminationsignals.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <platform/desktop/endrequests.h>
#include <QSocketNotifier>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> Requests { SIGTERM, SIGHUP, SIGINT };

// The end of the socket that the handler writes to; set before any handler is installed.
volatile std::sig_atomic_t writeEnd = -1;

// The timer that ends the process when a request was not done with in time, and its grace; armed
// once, by the first request, so that a stream of requests cannot put the end off.
timer_t endTimer {};
volatile std::sig_atomic_t endTimerSet = 0;
volatile std::sig_atomic_t endTimerArmed = 0;
long graceNanoseconds = 0;

void endNow(int /*signal*/)
{
    std::_Exit(EXIT_SUCCESS);
}

void onRequest(int /*signal*/)
{
    const int savedErrno = errno;
    const char byte = 1;
    // Non-blocking: when the socket is full, a request is already waiting to be read.
    [[maybe_unused]] const ssize_t written
        = ::send(writeEnd, &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (endTimerSet && !endTimerArmed) {
        endTimerArmed = 1;
        itimerspec when = {};
        when.it_value.tv_sec = graceNanoseconds / 1'000'000'000;
        when.it_value.tv_nsec = graceNanoseconds % 1'000'000'000;
        ::timer_settime(endTimer, 0, &when, nullptr);
    }
    errno = savedErrno;
}

// A signal ignored from the start stays so, as nohup and a shell's background jobs ask.
void handleUnlessIgnored(int request, void (*handler)(int), struct sigaction* previous)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    struct sigaction before = {};
    ::sigaction(request, nullptr, &before);
    if (previous)
        *previous = before;
    if (before.sa_handler != SIG_IGN)
        ::sigaction(request, &action, nullptr);
}

} // namespace

void EndAtOnceOnRequests()
{
    for (int request : Requests)
        handleUnlessIgnored(request, endNow, nullptr);
}

// A close takes milliseconds; half a second leaves room for a loaded machine and still ends the
// program within the second that a session gives it.
void WatchEndRequests(QObject& owner, std::function<void()> end)
{
    using namespace std::chrono_literals;
    auto* requests = new TerminationSignals(&owner);
    requests->EndAtTheLatestAfter(500ms);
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

    for (std::size_t i = 0; i < Requests.size(); ++i)
        handleUnlessIgnored(Requests[i], onRequest, &previous[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier)
        return;
    for (std::size_t i = 0; i < Requests.size(); ++i)
        ::sigaction(Requests[i], &previous[i], nullptr);
    if (endsAtTheLatest) {
        endTimerSet = 0;
        endTimerArmed = 0;
        ::timer_delete(endTimer);
        ::sigaction(SIGALRM, &previousAlarm, nullptr);
    }
    writeEnd = -1;
    delete notifier;
    ::close(sockets[0]);
    ::close(sockets[1]);
}

void TerminationSignals::EndAtTheLatestAfter(std::chrono::milliseconds grace)
{
    if (!notifier || endsAtTheLatest)
        return;
    sigevent expiry = {};
    expiry.sigev_notify = SIGEV_SIGNAL;
    expiry.sigev_signo = SIGALRM;
    timer_t timer {};
    if (::timer_create(CLOCK_MONOTONIC, &expiry, &timer) != 0)
        return;
    endsAtTheLatest = true;
    struct sigaction action = {};
    action.sa_handler = endNow;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, &previousAlarm);
    endTimer = timer;
    graceNanoseconds = long(std::chrono::nanoseconds(grace).count());
    endTimerSet = 1;
}

// Several requests that arrive together are one.
void TerminationSignals::drain()
{
    std::array<char, 64> bytes {};
    while (::read(sockets[0], bytes.data(), bytes.size()) > 0) { }
    emit Received();
}
