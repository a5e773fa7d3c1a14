#pragma once

#include <chrono>
#include <optional>
#include <QByteArray>
#include <QList>

// A short conversation with a D-Bus bus before Qt's own, whose connection waits for an answer
// without end and blocks the thread that makes it. Every step ends by one deadline; a bus that
// has not answered by then, refuses this user or answers what is not D-Bus counts as silent.
class BusProbe
{
public:
    using Deadline = std::chrono::steady_clock::time_point;

    // Whether the address is one bus of the kind tried here: "unix:path=..." or
    // "unix:abstract=...", with any other keys after it.
    static bool CanTry(const QByteArray& address);

    // Connects, authenticates as this user and registers on the bus, as a client first does.
    static std::optional<BusProbe> Open(const QByteArray& address, Deadline deadline);

    BusProbe(BusProbe&& other) noexcept;
    BusProbe& operator=(BusProbe&&) = delete;
    BusProbe(const BusProbe&) = delete;
    BusProbe& operator=(const BusProbe&) = delete;
    ~BusProbe();

    // Whether a client owns the name on the bus; empty without an answer.
    std::optional<bool> NameHasOwner(const QByteArray& name);
    // Whether the session's accessibility service says that a screen reader runs; empty without
    // an answer.
    std::optional<bool> ScreenReaderEnabled();
    // The accessibility bus's address, as the session's own service gives it (which the bus starts
    // where it can); empty without an answer, or where the service answers with an error.
    std::optional<QByteArray> AccessibilityBusAddress();

private:
    BusProbe(int socket, Deadline deadline);
    bool authenticate();
    std::optional<QByteArray> call(const QByteArray& destination, const QByteArray& path,
        const QByteArray& interface, const QByteArray& member,
        const QList<QByteArray>& arguments = {});
    bool send(const QByteArray& bytes);
    bool receive();

    int socket = -1;
    Deadline deadline;
    quint32 serial = 0;
    bool bigEndianReply = false;
    QByteArray received;
};
