/*
 * Opens an X connection, finds the root window of the chosen screen and passes events to the
 * owner's handler. They get there by two routes, the socket notifier and flush, which both drain
 * the queue in readEvents. Everything that sends a request needs isOpen to be true first.
 */
#include "platform/x11activity/XcbConnection.h"

#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>

XcbConnection::XcbConnection(const QByteArray& display, QObject* parent)
    : QObject(parent)
{
    // Filled from the display name: ":0.1" gives screen 1.
    int screen = 0;
    xcb_connection_t* connection =
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screen);
    // xcb_connect returns an object even on failure, and that object must still be released.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen && screens.rem; ++i)
        xcb_screen_next(&screens);
    // Nothing remains when the screen number is beyond the server's list.
    if (!screens.rem) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = screens.data->root;
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection),
                                                   QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &XcbConnection::readEvents);
}

XcbConnection::~XcbConnection()
{
    // The notifier goes first, since disconnecting closes the descriptor it watches.
    m_notifier.reset();
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool XcbConnection::isXWayland() const
{
    constexpr const char* name = "XWAYLAND";
    const auto cookie = xcb_query_extension(m_connection, std::strlen(name), name);
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(m_connection, cookie, nullptr);
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}

xcb_atom_t XcbConnection::atom(const char* name) const
{
    // The 0 has the server create the atom if it does not exist yet.
    const auto cookie = xcb_intern_atom(m_connection, 0, std::strlen(name), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

void XcbConnection::flush()
{
    xcb_flush(m_connection);
    // Events read while waiting for a reply sit in xcb's queue, where the socket notifier cannot
    // see them.
    readEvents();
}

// Disables the notifier once the connection has failed, because a closed socket stays readable and
// would wake the event loop without end.
void XcbConnection::readEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if (m_handler)
            m_handler(*event);
        // The event is freed once the handler returns, so a handler must copy what it wants to
        // keep.
        std::free(event);
    }
    // A server that went away sends nothing more; the owner keeps its last state.
    if (xcb_connection_has_error(m_connection))
        m_notifier->setEnabled(false);
}
