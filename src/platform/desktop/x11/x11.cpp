#include "x11.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <vector>

namespace {

// The window manager's _NET_SUPPORTED, kept for the application's connection: read when first
// asked for, and forgotten when a manager takes over (its check window changes) or changes its
// list, as Qt watches the root window's properties.
class ManagerOffer : public QObject, public QAbstractNativeEventFilter
{
public:
    static ManagerOffer& ofConnection()
    {
        static QPointer<ManagerOffer> offer;
        if (!offer)
            offer = new ManagerOffer(qApp);
        return *offer;
    }

    bool names(xcb_atom_t atom)
    {
        if (!supported)
            supported = read();
        return std::find(supported->begin(), supported->end(), atom) != supported->end();
    }

    void drop(xcb_atom_t atom)
    {
        if (supported)
            std::erase(*supported, atom);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window == X11::root() && (notify->atom == list || notify->atom == check))
            supported.reset();
        return false;
    }

private:
    explicit ManagerOffer(QObject* application)
        : QObject(application)
        , list(X11::atom("_NET_SUPPORTED"))
        , check(X11::atom("_NET_SUPPORTING_WM_CHECK"))
    {
        qApp->installNativeEventFilter(this);
    }

    std::vector<xcb_atom_t> read() const
    {
        xcb_connection_t* c = X11::connection();
        const xcb_get_property_cookie_t cookie
            = xcb_get_property(c, 0, X11::root(), list, XCB_ATOM_ATOM, 0, 4096);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
        std::vector<xcb_atom_t> atoms;
        if (reply && reply->format == 32) {
            const auto* value = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            atoms.assign(value, value + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return atoms;
    }

    const xcb_atom_t list;
    const xcb_atom_t check;
    std::optional<std::vector<xcb_atom_t>> supported;
};

} // namespace

namespace X11 {

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Interned whether or not the atom exists yet: a manager started later uses the same one.
xcb_atom_t atom(const char* name)
{
    xcb_connection_t* c = connection();
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

bool managerSupports(xcb_atom_t atom)
{
    return ManagerOffer::ofConnection().names(atom);
}

void managerIgnores(xcb_atom_t atom)
{
    ManagerOffer::ofConnection().drop(atom);
}

void tellManager(xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> data)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy_n(data.begin(), std::min<std::size_t>(data.size(), 5), message.data.data32);
    xcb_send_event(connection(), 0, root(),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
}

void requestFrameExtents(xcb_window_t window)
{
    static const xcb_atom_t request = atom("_NET_REQUEST_FRAME_EXTENTS");
    tellManager(window, request, {});
    xcb_flush(connection());
}

std::optional<QMargins> frameExtents(xcb_window_t window)
{
    xcb_connection_t* c = connection();
    static const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
    const xcb_get_property_cookie_t cookie
        = xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    std::optional<QMargins> frame;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // left, right, top, bottom
        const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        frame = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
    }
    std::free(reply);
    return frame;
}

void maximiseAgain(xcb_window_t window)
{
    static const xcb_atom_t state = atom("_NET_WM_STATE");
    static const xcb_atom_t vertical = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    static const xcb_atom_t horizontal = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    enum : uint32_t { Remove = 0, Add = 1, FromApplication = 1 };
    for (const uint32_t action : { Remove, Add })
        tellManager(window, state, { action, vertical, horizontal, FromApplication });
    xcb_flush(connection());
}

void dropSizeStep(xcb_window_t window)
{
    // WM_NORMAL_HINTS: 18 cardinals, the flags first; the size step's flag and its two fields.
    enum : uint32_t { Fields = 18, Flags = 0, StepFlag = 1U << 6, StepWidth = 9, StepHeight = 10 };
    xcb_connection_t* c = connection();
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        c, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, Fields);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4 * Fields) {
        std::array<uint32_t, Fields> hints {};
        std::memcpy(hints.data(), xcb_get_property_value(reply), sizeof hints);
        if (hints[Flags] & StepFlag) {
            hints[Flags] &= ~StepFlag;
            hints[StepWidth] = hints[StepHeight] = 0;
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                XCB_ATOM_WM_SIZE_HINTS, 32, Fields, hints.data());
        }
    }
    std::free(reply);
}

void setIconName(xcb_window_t window, const QByteArray& name)
{
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_ICON_NAME,
        XCB_ATOM_STRING, 8, quint32(name.size()), name.constData());
}

} // namespace X11
