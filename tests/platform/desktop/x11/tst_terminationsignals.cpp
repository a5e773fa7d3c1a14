#include <chrono>
#include <csignal>
#include <platform/desktop/x11/terminationsignals.h>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

void handlerOfTheProgramsOwn(int /*signal*/) { }

using Handler = void (*)(int);

Handler handlerOf(int request)
{
    struct sigaction action = {};
    ::sigaction(request, nullptr, &action);
    return action.sa_handler;
}

void setHandler(int request, Handler handler)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(request, &action, nullptr);
}

} // namespace

// The requests to end from outside: the handlers that were there before, and the Qt signal in the
// event loop. Each test leaves the default handlers behind.
class TestTerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void previousHandlerIsPutBack_data();
    void previousHandlerIsPutBack();
    void requestsArriveOnceInTheEventLoop_data();
    void requestsArriveOnceInTheEventLoop();
    void blockingCallGoesOnAfterARequest();
    void aStuckMainThreadEndsAfterTheGrace_data();
    void aStuckMainThreadEndsAfterTheGrace();
};

void TestTerminationSignals::cleanup()
{
    for (int request : { SIGTERM, SIGHUP, SIGINT })
        setHandler(request, SIG_DFL);
}

void TestTerminationSignals::previousHandlerIsPutBack_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("previous");
    QTest::newRow("SIGTERM: the default") << SIGTERM << u"default"_s;
    QTest::newRow("SIGHUP: a handler of the program's own") << SIGHUP << u"own"_s;
    QTest::newRow("SIGINT: ignored, and so it stays throughout") << SIGINT << u"ignored"_s;
}

void TestTerminationSignals::previousHandlerIsPutBack()
{
    QFETCH(int, request);
    QFETCH(QString, previous);
    const Handler before = previous == u"default"_s ? SIG_DFL
        : previous == u"ignored"_s                  ? SIG_IGN
                                                    : handlerOfTheProgramsOwn;
    setHandler(request, before);
    {
        const TerminationSignals requests;
        if (before == SIG_IGN)
            QVERIFY(handlerOf(request) == SIG_IGN);
        else
            QVERIFY(handlerOf(request) != before);
    }
    QVERIFY(handlerOf(request) == before);
}

void TestTerminationSignals::requestsArriveOnceInTheEventLoop_data()
{
    QTest::addColumn<QList<int>>("requests");
    QTest::newRow("one SIGTERM") << QList<int> { SIGTERM };
    QTest::newRow("SIGTERM, SIGHUP and SIGINT together") << QList<int> { SIGTERM, SIGHUP, SIGINT };
}

// Requests that arrive before the event loop runs again are one.
void TestTerminationSignals::requestsArriveOnceInTheEventLoop()
{
    QFETCH(QList<int>, requests);
    const TerminationSignals termination;
    QSignalSpy received(&termination, &TerminationSignals::Received);
    QVERIFY(received.isValid());
    for (int request : requests)
        std::raise(request);
    QCOMPARE(received.count(), 0);
    QVERIFY(received.wait(1000));
    // Long enough for an unread request to be reported over and over.
    QTest::qWait(100);
    QCOMPARE(received.count(), 1);
}

// A request that reaches the main thread in the middle of a blocking call: the call goes on once
// the handler is done, and does not fail with EINTR.
void TestTerminationSignals::blockingCallGoesOnAfterARequest()
{
    const TerminationSignals termination;
    std::array<int, 2> pipe {};
    QCOMPARE(::pipe(pipe.data()), 0);
    const auto closePipe = qScopeGuard([&] {
        ::close(pipe[0]);
        ::close(pipe[1]);
    });
    const pthread_t reader = pthread_self();
    std::thread sender([&] {
        using namespace std::chrono_literals;
        std::this_thread::sleep_for(50ms);
        // A request to end that reaches the blocked thread, as one from outside can.
        pthread_kill(reader, SIGTERM); // NOLINT(bugprone-bad-signal-to-kill-thread)
        std::this_thread::sleep_for(50ms);
        [[maybe_unused]] const ssize_t written = ::write(pipe[1], "x", 1);
    });
    char byte = 0;
    const ssize_t read = ::read(pipe[0], &byte, 1);
    const int error = errno;
    sender.join();
    QVERIFY2(read == 1, qPrintable(u"read gave %1, errno %2"_s.arg(read).arg(error)));
    QCOMPARE(byte, 'x');
}

void TestTerminationSignals::aStuckMainThreadEndsAfterTheGrace_data()
{
    QTest::addColumn<bool>("grace");
    QTest::addColumn<int>("status");
    QTest::newRow("with a grace: the process ends with status 0") << true << 0;
    QTest::newRow("without: the stuck thread goes on to its own end") << false << 3;
}

// A request while the main thread is stuck outside the event loop, as in a call that never
// returns: with a grace given, the process ends all the same. Seen in a child process, which the
// end takes with it.
void TestTerminationSignals::aStuckMainThreadEndsAfterTheGrace()
{
    QFETCH(bool, grace);
    QFETCH(int, status);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        using namespace std::chrono_literals;
        TerminationSignals termination;
        if (grace)
            termination.EndAtTheLatestAfter(100ms);
        std::raise(SIGTERM);
        // Stuck for two seconds, whatever interrupts the sleep; the event loop never runs.
        const auto until = std::chrono::steady_clock::now() + 2s;
        while (std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(50ms);
        std::_Exit(3);
    }
    int result = 0;
    QCOMPARE(::waitpid(child, &result, 0), child);
    QVERIFY2(WIFEXITED(result), "the child ended by a signal");
    QCOMPARE(WEXITSTATUS(result), status);
}

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
