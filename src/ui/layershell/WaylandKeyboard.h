#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>

class LayerShellSession;
class QQuickWindow;
struct wl_keyboard;
struct wl_seat;
struct wl_surface;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

// The seat's keyboard, read through the keymap the compositor sends, its keys given as Qt key
// events to the view of the surface that has the keyboard.
class WaylandKeyboard {
public:
    WaylandKeyboard(LayerShellSession& session, wl_seat* seat, uint32_t seatVersion);
    ~WaylandKeyboard();
    WaylandKeyboard(const WaylandKeyboard&) = delete;
    WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

    void forget(wl_surface* surface);

    // Called from the keyboard's listener.
    void takeKeymap(uint32_t format, int fd, uint32_t size);
    void enter(wl_surface* surface);
    void leave(wl_surface* surface);
    void key(uint32_t key, bool pressed);
    void modifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);
    // Keys per second, none when 0, after the delay in milliseconds.
    void repeatInfo(int32_t rate, int32_t delay);

private:
    void focusView();
    void send(uint32_t key, bool pressed, bool repeated);
    void repeat();
    LayerShellSession& m_session;
    wl_keyboard* m_keyboard;
    uint32_t m_seatVersion;
    xkb_context* m_context;
    xkb_keymap* m_keymap = nullptr;
    xkb_state* m_state = nullptr;
    wl_surface* m_surface = nullptr;
    QPointer<QQuickWindow> m_view;
    QMetaObject::Connection m_focusWindowChanged;
    // The key held down, repeated as the compositor says, or as most desktops do until it says.
    QTimer m_repeat;
    uint32_t m_repeatKey = 0;
    int m_repeatRate = 25;
    int m_repeatDelay = 600;
};
