/*
 * Keeps one flag, whether the followed window is full screen, in step with the window manager's
 * properties over an X connection of its own. The constructor checks that the window manager
 * publishes what is needed, subscribes to the root window and reads the first state. After that,
 * property events reach handle, which either moves to a new active window or reads the state of
 * the followed one again. Both paths end in setActive, which signals changes only.
 */
#include "platform/x11activity/X11FullScreenWait.h"

#include "platform/x11activity/XcbConnection.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Reads a property holding a list of atoms. A window that is gone gives no reply and a missing
// property has format 0; both yield an empty list.
std::vector<xcb_atom_t> atomList(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    // The length counts four-byte units, so up to 1024 atoms are read.
    const auto cookie = xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    std::vector<xcb_atom_t> atoms;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The value length is in bytes: 12 bytes make 3 atoms.
        atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return atoms;
}

// The first 32-bit value of a property, or none.
std::optional<std::uint32_t> cardinal(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type)
{
    const auto cookie = xcb_get_property(c, 0, window, property, type, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    // Stays empty on a type mismatch too: the server then reports the property's format but sends
    // no bytes, hence the length test.
    std::optional<std::uint32_t> value;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

// Sets this connection's whole event mask for the window; other clients keep theirs. If the window
// is already gone, the error arrives as an event of type 0, which handle ignores.
void watchProperties(xcb_connection_t* c, xcb_window_t window, bool on)
{
    const std::uint32_t mask = on ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}

} // namespace

X11FullScreenWait::X11FullScreenWait(const QByteArray& display, QObject* parent)
    : WaitCondition(parent)
    , m_x(std::make_unique<XcbConnection>(display))
{
    // The order matters: the later two checks send requests and need an open connection, and
    // windowManagerTells also fills the atoms used from here on.
    if (!m_x->isOpen() || m_x->isXWayland() || !windowManagerTells())
        return;
    m_available = true;
    m_x->setEventHandler([this](const xcb_generic_event_t& event) { handle(event); });
    // Subscribed before the first read, so a change of active window in between still arrives as
    // an event.
    watchProperties(m_x->get(), m_x->root(), true);
    followActiveWindow();
}

// Defined here because the header only forward-declares XcbConnection, which unique_ptr must see
// complete to delete.
X11FullScreenWait::~X11FullScreenWait() = default;

UnavailableReason X11FullScreenWait::unavailableReason() const
{
    return m_available ? UnavailableReason::none : UnavailableReason::desktopDoesNotTell;
}

bool X11FullScreenWait::windowManagerTells()
{
    xcb_connection_t* c = m_x->get();
    m_activeAtom = m_x->atom("_NET_ACTIVE_WINDOW");
    m_stateAtom = m_x->atom("_NET_WM_STATE");
    m_fullScreenAtom = m_x->atom("_NET_WM_STATE_FULLSCREEN");
    m_pidAtom = m_x->atom("_NET_WM_PID");
    // The process id atom is looked up but not required: without it no window counts as ours.
    const auto supported = atomList(c, m_x->root(), m_x->atom("_NET_SUPPORTED"));
    const auto has = [&](xcb_atom_t atom) {
        return std::find(supported.begin(), supported.end(), atom) != supported.end();
    };
    return has(m_activeAtom) && has(m_stateAtom) && has(m_fullScreenAtom);
}

void X11FullScreenWait::handle(const xcb_generic_event_t& event)
{
    // The mask drops the high bit, which marks events sent by another client.
    if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return;
    const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    if (notify.window == m_x->root() && notify.atom == m_activeAtom)
        followActiveWindow();
    else if (notify.window == m_window && notify.atom == m_stateAtom)
        setActive(isFullScreen(m_window));
}

void X11FullScreenWait::followActiveWindow()
{
    xcb_connection_t* c = m_x->get();
    const xcb_window_t active =
        cardinal(c, m_x->root(), m_activeAtom, XCB_ATOM_WINDOW).value_or(XCB_NONE);
    // Kovani's own windows (its panel, the rest overlays) leave the verdict to the window the
    // user had before them.
    if (active != XCB_NONE && isOurs(active))
        return;
    if (active != m_window) {
        if (m_window != XCB_NONE)
            watchProperties(c, m_window, false);
        m_window = active;
        // Watched before it is read, so no change falls between the two.
        if (m_window != XCB_NONE)
            watchProperties(c, m_window, true);
    }
    // Comes before the flush, which can deliver further events and so enter this function again.
    setActive(m_window != XCB_NONE && isFullScreen(m_window));
    m_x->flush();
}

bool X11FullScreenWait::isFullScreen(xcb_window_t window) const
{
    const auto state = atomList(m_x->get(), window, m_stateAtom);
    return std::find(state.begin(), state.end(), m_fullScreenAtom) != state.end();
}

bool X11FullScreenWait::isOurs(xcb_window_t window) const
{
    // A window without a process id gives an empty optional, which never equals a number, so it
    // counts as another program's.
    return cardinal(m_x->get(), window, m_pidAtom, XCB_ATOM_CARDINAL) ==
           std::uint32_t(QCoreApplication::applicationPid());
}

void X11FullScreenWait::setActive(bool active)
{
    // The new value is stored before the signal, so a slot that calls isActive sees it.
    if (std::exchange(m_active, active) != active)
        emit activeChanged();
}
