#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>
#include <xcb/xcb.h>

class QSocketNotifier;

// A connection of our own to an X server, its events handed to the owner as they arrive on the
// main thread's event loop. Unopened when the server cannot be reached.
class XcbConnection : public QObject {
    Q_OBJECT

public:
    using EventHandler = std::function<void(const xcb_generic_event_t& event)>;

    // An empty display name means $DISPLAY.
    explicit XcbConnection(const QByteArray& display, QObject* parent = nullptr);
    ~XcbConnection() override;
    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    bool isOpen() const { return m_connection != nullptr; }
    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    // Whether the server is XWayland, whose idleness and windows leave out the Wayland clients.
    bool isXWayland() const;
    xcb_atom_t atom(const char* name) const;

    void setEventHandler(EventHandler handler) { m_handler = std::move(handler); }
    // Sends what is queued and handles the events that arrived meanwhile, including those read
    // while waiting for a reply.
    void flush();

private:
    void readEvents();

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    EventHandler m_handler;
};
