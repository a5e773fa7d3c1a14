/*
 * Talks to the X server over the connection that Qt already holds, in the form of free functions
 * for window code. A hidden manager object, created on first use, holds the EWMH atoms and caches
 * the window manager's list of supported features. Qt passes native events through it, and a
 * change of the relevant root window properties empties the cache, so the next question reads the
 * list afresh. Functions that query wait for the server's reply, and a failed reply counts as "no"
 * or as no value. The connection must exist before anything but connection() is called.
 */
#include "x11.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <string_view>
#include <vector>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

namespace {

// The first screen's, as root() has it.
constexpr int Screen = 0;

// The window manager's atoms and its _NET_SUPPORTED, kept for the application's connection: the
// atoms interned in one batch when first needed, the list read when first asked for, and
// forgotten when a manager takes over (its check window changes) or changes its list, as Qt
// watches the root window's properties.
class Manager : public QObject, public QAbstractNativeEventFilter
{
public:
    static Manager& ofConnection()
    {
        // The application owns the object and deletes it as its child; the QPointer then turns
        // null, so a later application object would get a new manager instead of a dangling
        // pointer.
        static QPointer<Manager> manager;
        if (!manager)
            manager = new Manager(qApp);
        return *manager;
    }

    // Frees what the EWMH library allocated for the structure; the connection itself stays Qt's.
    ~Manager() override { xcb_ewmh_connection_wipe(&ewmh); }
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    xcb_ewmh_connection_t& atoms() { return ewmh; }

    bool names(xcb_atom_t atom)
    {
        // An engaged but empty list counts as read, so a failed read is not repeated on each call;
        // it stays empty until a property change resets it.
        if (!supported)
            supported = read();
        return std::find(supported->begin(), supported->end(), atom) != supported->end();
    }

    void drop(xcb_atom_t atom)
    {
        // Works on the cached list alone. The reset in nativeEventFilter discards the removal with
        // the list, so a new manager is asked without prejudice.
        if (supported)
            std::erase(*supported, atom);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // The message may be cast to an xcb event for this event type only.
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client and is masked off: 156 & 0x7f gives
        // 28, the property notification's number, just as a plain 28 does.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window == X11::root()
            && (notify->atom == ewmh._NET_SUPPORTED
                || notify->atom == ewmh._NET_SUPPORTING_WM_CHECK))
            supported.reset();
        // False lets Qt go on to handle the event, which it needs for its own tracking of these
        // properties.
        return false;
    }

private:
    explicit Manager(QObject* application)
        : QObject(application)
    {
        // Interned whether or not they exist yet: a manager started later uses the same ones.
        xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(X11::connection(), &ewmh), nullptr);
        qApp->installNativeEventFilter(this);
    }

    std::vector<xcb_atom_t> read()
    {
        xcb_ewmh_get_atoms_reply_t reply;
        std::vector<xcb_atom_t> atoms;
        if (xcb_ewmh_get_supported_reply(
                &ewmh, xcb_ewmh_get_supported(&ewmh, Screen), &reply, nullptr)) {
            // Copied before the wipe, because the atoms point into the reply's memory.
            atoms.assign(reply.atoms, reply.atoms + reply.atoms_len);
            xcb_ewmh_get_atoms_reply_wipe(&reply);
        }
        return atoms;
    }

    xcb_ewmh_connection_t ewmh {};
    // Empty optional means not read yet, or out of date; an empty vector means that the manager
    // names nothing or the read failed.
    std::optional<std::vector<xcb_atom_t>> supported;
};

xcb_ewmh_connection_t& ewmh()
{
    return Manager::ofConnection().atoms();
}

// ICCCM's, which libxcb-ewmh does not intern: interned whether or not a manager has set it yet, the
// first time it is needed.
xcb_atom_t wmState()
{
    static const xcb_atom_t atom = [] {
        xcb_connection_t* c = X11::connection();
        constexpr std::string_view name = "WM_STATE";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.data()), nullptr);
        // A failed reply gives the null atom, and the static keeps that result for the rest of the
        // process.
        const xcb_atom_t interned = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return interned;
    }();
    return atom;
}

} // namespace

namespace X11 {

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t root()
{
    // Takes the first screen of the connection's setup data, which xcb received on connecting, so
    // no round trip is made.
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

bool managerSupportsFrameRequest()
{
    return Manager::ofConnection().names(ewmh()._NET_REQUEST_FRAME_EXTENTS);
}

void managerIgnoresFrameRequest()
{
    Manager::ofConnection().drop(ewmh()._NET_REQUEST_FRAME_EXTENTS);
}

bool isDragMessage(const xcb_client_message_event_t& message)
{
    // Interned whether or not they exist yet, in one batch, the first time a message comes.
    static const std::array<xcb_atom_t, 4> drag = [] {
        xcb_connection_t* c = connection();
        std::array<xcb_atom_t, 4> atoms {};
        std::array<xcb_intern_atom_cookie_t, 4> cookies {};
        constexpr std::array<std::string_view, 4> names { "XdndEnter", "XdndPosition", "XdndLeave",
            "XdndDrop" };
        // All four requests go out before the first reply is awaited, so the names cost about one
        // round trip rather than four.
        for (std::size_t i = 0; i < names.size(); ++i)
            cookies.at(i) = xcb_intern_atom(c, 0, uint16_t(names.at(i).size()), names.at(i).data());
        for (std::size_t i = 0; i < names.size(); ++i) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies.at(i), nullptr);
            atoms.at(i) = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
        }
        return atoms;
    }();
    return std::find(drag.begin(), drag.end(), message.type) != drag.end();
}

bool isFrameExtentsChange(const xcb_property_notify_event_t& notify)
{
    return notify.atom == ewmh()._NET_FRAME_EXTENTS;
}

void requestFrameExtents(xcb_window_t window)
{
    // The answer comes later, as a property change on the window: isFrameExtentsChange recognises
    // it and frameExtents reads it.
    xcb_ewmh_request_frame_extents(&ewmh(), Screen, window);
    // xcb buffers requests, and nothing here waits for a reply that would push this one out.
    xcb_flush(connection());
}

std::optional<std::array<uint32_t, 4>> frameExtents(xcb_window_t window)
{
    xcb_ewmh_get_extents_reply_t extents;
    // No value covers both a window without the property and a failed request, so callers can't
    // tell them apart.
    if (!xcb_ewmh_get_frame_extents_reply(
            &ewmh(), xcb_ewmh_get_frame_extents(&ewmh(), window), &extents, nullptr))
        return {};
    return std::array<uint32_t, 4> { extents.left, extents.right, extents.top, extents.bottom };
}

bool isReparented(xcb_window_t window)
{
    xcb_connection_t* c = connection();
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    // A window that no manager has framed is a direct child of the root. A failed query, as for a
    // window already destroyed, counts as not reparented.
    const bool reparented = tree && tree->parent != tree->root;
    std::free(tree);
    return reparented;
}

bool isStateChange(const xcb_property_notify_event_t& notify)
{
    // These are the two properties that isShown reads, so a match is the moment to ask it again.
    return notify.atom == wmState() || notify.atom == ewmh()._NET_WM_STATE;
}

bool isShown(xcb_window_t window)
{
    xcb_connection_t* c = connection();
    // Reads one 32-bit unit, the state, which comes first in the property. Both this request and
    // the next are sent before either reply is awaited, to share the wait.
    const xcb_get_property_cookie_t stateCookie
        = xcb_get_property(c, 0, window, wmState(), wmState(), 0, 1);
    const xcb_get_property_cookie_t netStateCookie = xcb_ewmh_get_wm_state(&ewmh(), window);
    xcb_get_property_reply_t* state = xcb_get_property_reply(c, stateCookie, nullptr);
    // Format and length are checked before the value is read: a missing property yields format 0
    // and no bytes, and so counts as not normal.
    const bool normal = state && state->format == 32 && xcb_get_property_value_length(state) >= 4
        && *static_cast<const uint32_t*>(xcb_get_property_value(state))
            == XCB_ICCCM_WM_STATE_NORMAL;
    std::free(state);
    xcb_ewmh_get_atoms_reply_t netState;
    bool hidden = false;
    if (xcb_ewmh_get_wm_state_reply(&ewmh(), netStateCookie, &netState, nullptr)) {
        hidden = std::find(netState.atoms, netState.atoms + netState.atoms_len,
                     ewmh()._NET_WM_STATE_HIDDEN)
            != netState.atoms + netState.atoms_len;
        xcb_ewmh_get_atoms_reply_wipe(&netState);
    }
    // Without a readable EWMH state the window is taken as not hidden, and WM_STATE alone decides.
    return normal && !hidden;
}

void maximiseAgain(xcb_window_t window)
{
    xcb_ewmh_connection_t& atoms = ewmh();
    // Removal has to come first, since adding a state that the window already has would change
    // nothing. Each message carries both directions, so height and width change together.
    for (const xcb_ewmh_wm_state_action_t action :
        { XCB_EWMH_WM_STATE_REMOVE, XCB_EWMH_WM_STATE_ADD })
        xcb_ewmh_request_change_wm_state(&atoms, Screen, window, action,
            atoms._NET_WM_STATE_MAXIMIZED_VERT, atoms._NET_WM_STATE_MAXIMIZED_HORZ,
            XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    xcb_flush(connection());
}

void dropSizeStep(xcb_window_t window)
{
    xcb_connection_t* c = connection();
    xcb_size_hints_t hints;
    // Nothing is written back when the hints can't be read or hold no step, which spares the
    // manager a needless property change.
    if (!xcb_icccm_get_wm_normal_hints_reply(
            c, xcb_icccm_get_wm_normal_hints(c, window), &hints, nullptr)
        || !(hints.flags & XCB_ICCCM_SIZE_HINT_P_RESIZE_INC))
        return;
    // Clears this one bit and keeps the other hints, which are written back as read: flags of 80
    // (minimum size 16 plus step 64) become 16.
    hints.flags &= ~uint32_t(XCB_ICCCM_SIZE_HINT_P_RESIZE_INC);
    hints.width_inc = hints.height_inc = 0;
    xcb_icccm_set_wm_normal_hints(c, window, &hints);
}

void setIconName(xcb_window_t window, const QByteArray& name)
{
    // Format 8 with the STRING type means one byte per Latin-1 character, so the name must come
    // already encoded that way; its size is passed as the length.
    xcb_icccm_set_wm_icon_name(
        connection(), window, XCB_ATOM_STRING, 8, uint32_t(name.size()), name.constData());
}

} // namespace X11
