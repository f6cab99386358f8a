/*
 * Follows windows on an X display by asking the server for their current state again and again.
 * The waits all go through waitFor(), which tests a condition and then sleeps in waitForEvents()
 * until something happens or a short recheck is due. Events carry no data into the answers; they
 * only cut the sleep short. waitForTray() stores the panel that the icon search starts from, so it
 * must succeed before waitForIcon() can find anything.
 */
#include "TrayWatcher.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <string>

namespace {

// Between structure events, the state is looked at again this often anyway: a selection owner
// or a window property announces no change to us.
constexpr int recheckMs = 20;

// xcb hands out replies and events as malloc'ed memory that the caller must free, so plain delete
// would be wrong.
struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};

template <typename Reply>
using Owned = std::unique_ptr<Reply, FreeDeleter>;

} // namespace

TrayWatcher::TrayWatcher(const QByteArray& display)
{
    int screenNumber = 0;
    m_connection = xcb_connect(display.constData(), &screenNumber);
    // xcb_connect() returns an object even when it fails, and that object still has to be
    // disconnected. The null pointer then makes isConnected() false and keeps the destructor from
    // disconnecting twice.
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // The display name may pick a screen: for ":5.1" screenNumber is 1 and the iterator moves one
    // step.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_pidAtom = atom("_NET_WM_PID");
    // Wakes the waits when top-level windows come, go, map or unmap, and when a root property such
    // as the work area changes.
    watch(m_root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
}

TrayWatcher::~TrayWatcher()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

// openbox names itself on the root window first and announces the work area once it is done
// setting up; a panel that comes earlier may never be shown.
bool TrayWatcher::waitForWindowManager(int timeoutMs)
{
    const xcb_atom_t workArea = atom("_NET_WORKAREA");
    return waitFor(
        [&] {
            const Owned<xcb_get_property_reply_t> reply{xcb_get_property_reply(
                m_connection,
                xcb_get_property(m_connection, 0, m_root, workArea, XCB_ATOM_CARDINAL, 0, 4),
                nullptr)};
            // A property that is not set still yields a reply, only with no value, so the length
            // has to be tested too.
            return reply && xcb_get_property_value_length(reply.get()) > 0;
        },
        timeoutMs);
}

bool TrayWatcher::waitForTray(int timeoutMs)
{
    const xcb_atom_t selection = atom("_NET_SYSTEM_TRAY_S0");
    return waitFor(
        [&] {
            const Owned<xcb_get_selection_owner_reply_t> owner{xcb_get_selection_owner_reply(
                m_connection, xcb_get_selection_owner(m_connection, selection), nullptr)};
            if (!owner || owner->owner == XCB_NONE)
                return false;
            // The selection can be owned before the panel is on screen, so both are required in
            // the same look.
            const std::optional<xcb_window_t> panel = findPanel(m_root);
            if (!panel)
                return false;
            m_panel = *panel;
            // Sockets added to the panel are not children of the root, so the root's mask does not
            // report them.
            watch(m_panel, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
            return true;
        },
        timeoutMs);
}

std::optional<xcb_window_t> TrayWatcher::waitForIcon(qint64 pid, int timeoutMs)
{
    std::optional<xcb_window_t> icon;
    waitFor([&] { return (icon = iconOf(pid)).has_value(); }, timeoutMs);
    return icon;
}

// With shown false, this succeeds at once if no such window is up. Changes deeper than the root's
// children may raise no event and are then noticed by the periodic recheck.
bool TrayWatcher::waitForOtherWindow(qint64 pid, xcb_window_t icon, bool shown, int timeoutMs)
{
    return waitFor([&] { return showsOtherWindow(m_root, pid, icon) == shown; }, timeoutMs);
}

// Takes half the size as a point inside the window and lets the server convert it to root
// coordinates: a 24 by 24 window asks for (12, 12). A window that is gone gives a null point.
QPoint TrayWatcher::centreOf(xcb_window_t window)
{
    const Owned<xcb_get_geometry_reply_t> geometry{
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr)};
    if (!geometry)
        return {};
    const Owned<xcb_translate_coordinates_reply_t> translated{xcb_translate_coordinates_reply(
        m_connection,
        xcb_translate_coordinates(m_connection, window, m_root, int16_t(geometry->width / 2),
                                  int16_t(geometry->height / 2)),
        nullptr)};
    return translated ? QPoint(translated->dst_x, translated->dst_y) : QPoint();
}

// The condition is tested before the clock, so one that already holds succeeds even with a
// time-out of 0. Without events, 50 ms is spent as waits of about 20, 20 and 10 ms, with a look
// after each.
template <typename Ready>
bool TrayWatcher::waitFor(Ready ready, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0 || xcb_connection_has_error(m_connection))
            return false;
        waitForEvents(int(std::min<qint64>(left, recheckMs)));
    }
    return true;
}

// Returns at the first event or after the time-out; the events only say "look again".
void TrayWatcher::waitForEvents(int timeoutMs)
{
    // Requests from watch() may still sit in xcb's buffer, and the server sends no events for them
    // until they go out.
    xcb_flush(m_connection);
    pollfd connection{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    // Events that xcb read while fetching a reply are already in its queue, where poll() does not
    // see them; the short time-out bounds that delay.
    poll(&connection, 1, timeoutMs);
    // Empties the queue and frees each event. Left unread on the socket, they would make the next
    // poll() return at once and the wait spin.
    while (Owned<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)}) {
    }
}

void TrayWatcher::watch(xcb_window_t window, uint32_t events)
{
    // Sent unchecked: if the window has vanished, the error arrives in the event queue and is
    // dropped there with the events.
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &events);
}

std::vector<xcb_window_t> TrayWatcher::children(xcb_window_t window)
{
    const Owned<xcb_query_tree_reply_t> tree{
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr)};
    if (!tree)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return {first, first + xcb_query_tree_children_length(tree.get())};
}

// Mapped, and every ancestor too.
bool TrayWatcher::viewable(xcb_window_t window)
{
    const Owned<xcb_get_window_attributes_reply_t> attributes{xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr)};
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<qint64> TrayWatcher::pidOf(xcb_window_t window)
{
    const Owned<xcb_get_property_reply_t> reply{xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr)};
    // The length is in bytes, so this demands exactly one 32-bit value before it is read; an unset
    // property has format 0 and is turned away.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
        return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

QByteArray TrayWatcher::classOf(xcb_window_t window)
{
    const Owned<xcb_get_property_reply_t> reply{xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64),
        nullptr)};
    if (!reply)
        return {};
    // The explicit length keeps the zero bytes that separate and end the two names.
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            xcb_get_property_value_length(reply.get())};
}

// trayer's panel: the window of class "trayer" and instance "panel" the icons are embedded in.
std::optional<xcb_window_t> TrayWatcher::findPanel(xcb_window_t under)
{
    // The length is given because the text holds zeros: 5 + 1 for "panel" and 6 + 1 for "trayer"
    // make 13.
    static const QByteArray panelClass("panel\0trayer\0", 13);
    for (xcb_window_t child : children(under)) {
        // Nothing below an unviewable window can be viewable, so the whole branch is skipped.
        if (!viewable(child))
            continue;
        if (classOf(child) == panelClass)
            return child;
        // Goes deeper because a window manager may put the panel inside a frame window of its own.
        if (const auto panel = findPanel(child))
            return panel;
    }
    return std::nullopt;
}

// trayer embeds each icon in a socket window of its own inside the panel.
std::optional<xcb_window_t> TrayWatcher::iconOf(qint64 pid)
{
    for (xcb_window_t socket : children(m_panel)) {
        // An icon is a grandchild of the panel, which the panel's mask does not report. Watching
        // before listing the children means an icon that arrives after the listing still raises an
        // event.
        watch(socket, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
        for (xcb_window_t icon : children(socket)) {
            if (pidOf(icon) == pid && viewable(icon))
                return icon;
        }
    }
    return std::nullopt;
}

bool TrayWatcher::showsOtherWindow(xcb_window_t under, qint64 pid, xcb_window_t icon)
{
    return std::ranges::any_of(children(under), [&](xcb_window_t child) {
        // The icon test comes first, so neither the icon nor anything inside it counts. Other
        // viewable windows without this process id, such as frames, are searched further down.
        return child != icon && viewable(child) &&
               (pidOf(child) == pid || showsOtherWindow(child, pid, icon));
    });
}

xcb_atom_t TrayWatcher::atom(const char* name)
{
    // The 0 has the server create a name it does not know yet. The waits look their atom up just
    // once, perhaps before the window manager or tray has used the name.
    const Owned<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::string(name).size()), name),
        nullptr)};
    return reply ? reply->atom : XCB_NONE;
}
