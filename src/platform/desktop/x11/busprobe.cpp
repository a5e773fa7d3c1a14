#include "busprobe.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <poll.h>
#include <QList>
#include <QtEndian>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

using namespace std::chrono;

// The bus's own name, and the accessibility service's, as D-Bus writes them.
constexpr const char* BusName = "org.freedesktop.DBus";
constexpr const char* BusPath = "/org/freedesktop/DBus";
constexpr const char* AccessibilityName = "org.a11y.Bus";
constexpr const char* AccessibilityPath = "/org/a11y/bus";

// No answer from a bus of this kind is longer; a larger one is not D-Bus as a probe needs it.
constexpr qsizetype LongestMessage = 1 << 16;

enum MessageType : char { MethodCall = 1, MethodReturn = 2, Error = 3 };

// The value of a key in a one-bus address ("unix:path=/run/user/1000/bus,guid=..."), decoded.
std::optional<QByteArray> addressValue(const QByteArray& address, const QByteArray& key)
{
    if (!address.startsWith("unix:") || address.contains(';'))
        return std::nullopt;
    for (const QByteArray& pair : address.mid(5).split(',')) {
        if (pair.startsWith(key + '='))
            return QByteArray::fromPercentEncoding(pair.mid(key.size() + 1));
    }
    return std::nullopt;
}

// A message as the D-Bus wire protocol lays it out, little-endian, aligned from its first byte.
class MessageWriter
{
public:
    void align(qsizetype boundary)
    {
        while (bytes.size() % boundary)
            bytes.append('\0');
    }
    void byte(char value) { bytes.append(value); }
    void uint32(quint32 value)
    {
        align(4);
        bytes.append(4, '\0');
        qToLittleEndian(value, bytes.data() + bytes.size() - 4);
    }
    void string(const QByteArray& value)
    {
        uint32(quint32(value.size()));
        bytes.append(value).append('\0');
    }
    void signature(const QByteArray& value)
    {
        byte(char(value.size()));
        bytes.append(value).append('\0');
    }

    QByteArray bytes;
};

QByteArray methodCall(quint32 serial, const QByteArray& destination, const QByteArray& path,
    const QByteArray& interface, const QByteArray& member, const QList<QByteArray>& arguments)
{
    MessageWriter message;
    for (char fixed : { 'l', char(MethodCall), '\0', '\1' })
        message.byte(fixed);
    message.uint32(0); // the body's length, once known
    message.uint32(serial);
    message.uint32(0); // the header fields' length, once known
    const auto field = [&message](char code, char type, const QByteArray& value) {
        message.align(8);
        message.byte(code);
        message.signature(QByteArray(1, type));
        if (type == 'g')
            message.signature(value);
        else
            message.string(value);
    };
    field(1, 'o', path);
    field(2, 's', interface);
    field(3, 's', member);
    field(6, 's', destination);
    if (!arguments.isEmpty())
        field(8, 'g', QByteArray(arguments.size(), 's'));
    const auto fieldsLength = quint32(message.bytes.size() - 16);
    message.align(8);
    const qsizetype bodyStart = message.bytes.size();
    for (const QByteArray& argument : arguments)
        message.string(argument);
    qToLittleEndian(quint32(message.bytes.size() - bodyStart), message.bytes.data() + 4);
    qToLittleEndian(fieldsLength, message.bytes.data() + 12);
    return message.bytes;
}

quint32 uint32At(const QByteArray& bytes, qsizetype offset, bool bigEndian)
{
    const char* at = bytes.constData() + offset;
    return bigEndian ? qFromBigEndian<quint32>(at) : qFromLittleEndian<quint32>(at);
}

// One whole message at the start of the buffer: its type and body. Incomplete, it is left for
// more bytes to come; a broken one ends the conversation.
struct Message
{
    enum { Incomplete, Whole, Broken } state = Incomplete;
    char type = 0;
    QByteArray body;
    bool bigEndian = false;
    qsizetype length = 0;
};

Message firstMessage(const QByteArray& bytes)
{
    Message message;
    if (bytes.size() < 16)
        return message;
    if (bytes[0] != 'l' && bytes[0] != 'B') {
        message.state = Message::Broken;
        return message;
    }
    message.bigEndian = bytes[0] == 'B';
    const quint32 bodyLength = uint32At(bytes, 4, message.bigEndian);
    const quint32 fieldsLength = uint32At(bytes, 12, message.bigEndian);
    if (bodyLength > LongestMessage || fieldsLength > LongestMessage) {
        message.state = Message::Broken;
        return message;
    }
    const qsizetype bodyStart = (16 + qsizetype(fieldsLength) + 7) / 8 * 8;
    message.length = bodyStart + bodyLength;
    if (bytes.size() < message.length)
        return message;
    message.state = Message::Whole;
    message.type = bytes[1];
    message.body = bytes.mid(bodyStart, bodyLength);
    return message;
}

} // namespace

bool BusProbe::CanTry(const QByteArray& address)
{
    return addressValue(address, "path") || addressValue(address, "abstract");
}

std::optional<BusProbe> BusProbe::Open(const QByteArray& address, Deadline deadline)
{
    const std::optional<QByteArray> path = addressValue(address, "path");
    const std::optional<QByteArray> abstract = addressValue(address, "abstract");
    const QByteArray name = path ? *path : abstract.value_or(QByteArray());
    sockaddr_un place = {};
    place.sun_family = AF_UNIX;
    if (name.isEmpty() || name.size() >= qsizetype(sizeof place.sun_path))
        return std::nullopt;
    // An abstract name begins with a zero byte instead of standing in the file system, and has
    // no zero byte at its end.
    std::copy(name.begin(), name.end(), place.sun_path + (path ? 0 : 1));
    const auto length = path ? socklen_t(sizeof place)
                             : socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());

    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return std::nullopt;
    BusProbe probe(socket, deadline);
    // A socket without a listener fails at once; one whose queue is full would keep this waiting.
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&place), length) != 0)
        return std::nullopt;
    if (!probe.authenticate())
        return std::nullopt;
    if (!probe.call(BusName, BusPath, BusName, "Hello"))
        return std::nullopt;
    return probe;
}

BusProbe::BusProbe(int socket, Deadline deadline)
    : socket(socket)
    , deadline(deadline)
{ }

BusProbe::BusProbe(BusProbe&& other) noexcept
    : socket(std::exchange(other.socket, -1))
    , deadline(other.deadline)
    , serial(other.serial)
    , bigEndianReply(other.bigEndianReply)
    , received(std::move(other.received))
{ }

BusProbe::~BusProbe()
{
    if (socket >= 0)
        ::close(socket);
}

// The EXTERNAL mechanism: the bus knows the peer's user from the socket, and the client names it.
bool BusProbe::authenticate()
{
    if (!send(QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(::getuid()).toHex()
            + "\r\n"))
        return false;
    while (!received.contains("\r\n")) {
        if (received.size() > LongestMessage || !receive())
            return false;
    }
    const bool accepted = received.startsWith("OK ");
    received.clear();
    return accepted && send("BEGIN\r\n");
}

std::optional<QByteArray> BusProbe::call(const QByteArray& destination, const QByteArray& path,
    const QByteArray& interface, const QByteArray& member, const QList<QByteArray>& arguments)
{
    if (!send(methodCall(++serial, destination, path, interface, member, arguments)))
        return std::nullopt;
    // One call at a time: the first reply that comes is this call's. Signals on the way (the
    // name that the bus gives after Hello) are passed over.
    for (;;) {
        const Message message = firstMessage(received);
        if (message.state == Message::Broken)
            return std::nullopt;
        if (message.state == Message::Incomplete) {
            if (!receive())
                return std::nullopt;
            continue;
        }
        received.remove(0, message.length);
        if (message.type == MethodReturn) {
            bigEndianReply = message.bigEndian;
            return message.body;
        }
        if (message.type == Error)
            return std::nullopt;
    }
}

std::optional<bool> BusProbe::NameHasOwner(const QByteArray& name)
{
    const std::optional<QByteArray> body
        = call(BusName, BusPath, BusName, "NameHasOwner", { name });
    if (!body || body->size() < 4)
        return std::nullopt;
    return uint32At(*body, 0, bigEndianReply) != 0;
}

std::optional<bool> BusProbe::ScreenReaderEnabled()
{
    // A variant of a boolean: its signature "b" padded to four bytes, then the value.
    const std::optional<QByteArray> body = call(AccessibilityName, AccessibilityPath,
        "org.freedesktop.DBus.Properties", "Get", { "org.a11y.Status", "ScreenReaderEnabled" });
    if (!body || body->size() < 8 || !body->startsWith(QByteArray("\x01b\0", 3)))
        return std::nullopt;
    return uint32At(*body, 4, bigEndianReply) != 0;
}

std::optional<QByteArray> BusProbe::AccessibilityBusAddress()
{
    const std::optional<QByteArray> body
        = call(AccessibilityName, AccessibilityPath, AccessibilityName, "GetAddress");
    if (!body || body->size() < 5)
        return std::nullopt;
    const quint32 length = uint32At(*body, 0, bigEndianReply);
    if (length > quint32(body->size() - 5))
        return std::nullopt;
    return body->mid(4, length);
}

bool BusProbe::send(const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written
            = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (written > 0) {
            sent += written;
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd ready = { socket, POLLOUT, 0 };
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0 || (::poll(&ready, 1, int(left)) < 0 && errno != EINTR))
            return false;
    }
    return true;
}

// Waits for more bytes until the deadline; false when none came or the bus hung up.
bool BusProbe::receive()
{
    for (;;) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0)
            return false;
        pollfd ready = { socket, POLLIN, 0 };
        const int polled = ::poll(&ready, 1, int(left));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        char bytes[4096];
        const ssize_t read = ::recv(socket, bytes, sizeof bytes, 0);
        if (read > 0) {
            received.append(bytes, read);
            return true;
        }
        if (read == 0 || (errno != EAGAIN && errno != EINTR))
            return false;
    }
}
