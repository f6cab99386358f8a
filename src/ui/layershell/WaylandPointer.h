#pragma once

#include <QEvent>
#include <QPointF>
#include <QPointer>

#include <cstdint>

class LayerShellSession;
class QQuickWindow;
struct wl_cursor_theme;
struct wl_pointer;
struct wl_seat;
struct wl_surface;

// The seat's pointer over our surfaces, shown as the theme's arrow, its moves and buttons given
// as Qt mouse events to the view of the surface it is over.
class WaylandPointer {
public:
    WaylandPointer(LayerShellSession& session, wl_seat* seat, uint32_t seatVersion);
    ~WaylandPointer();
    WaylandPointer(const WaylandPointer&) = delete;
    WaylandPointer& operator=(const WaylandPointer&) = delete;

    void forget(wl_surface* surface);

    // Called from the pointer's listener.
    void enter(uint32_t serial, wl_surface* surface, QPointF position);
    void leave(wl_surface* surface);
    void motion(QPointF position);
    void button(uint32_t button, bool pressed);

private:
    void send(QEvent::Type type, Qt::MouseButton button);

    LayerShellSession& m_session;
    wl_pointer* m_pointer;
    uint32_t m_seatVersion;
    wl_cursor_theme* m_theme = nullptr;
    wl_surface* m_cursor = nullptr;
    wl_surface* m_surface = nullptr;
    QPointer<QQuickWindow> m_view;
    QPointF m_position;
    Qt::MouseButtons m_buttons;
};
