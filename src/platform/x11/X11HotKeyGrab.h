#pragma once

#include "platform/x11/HotKeyGrab.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

// Ctrl+L taken with a passive grab on every root window of Qt's X connection, in each
// Caps Lock / Num Lock combination, so the key works whichever locks are on. Without an X
// connection (another Qt platform, such as Wayland or offscreen) every grab fails.
// Must not outlive the QGuiApplication.
class X11HotKeyGrab : public HotKeyGrab, public QAbstractNativeEventFilter {
public:
    X11HotKeyGrab() = default;
    ~X11HotKeyGrab() override;
    X11HotKeyGrab(const X11HotKeyGrab&) = delete;
    X11HotKeyGrab& operator=(const X11HotKeyGrab&) = delete;

    void listen(Pressed pressed) override;
    void stopListening() override;
    bool grab() override;
    void ungrab() override;

    // Takes Ctrl+L presses that came through our grab, and passes everything else on.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        xcb_window_t root;
        xcb_keycode_t key;
        std::uint16_t modifiers;
    };

    bool isOurPress(const xcb_key_press_event_t& press) const;
    void release(const std::vector<Grab>& grabs);

    xcb_connection_t* m_connection = nullptr;
    std::vector<Grab> m_grabs;
    std::uint16_t m_lockModifiers = 0;
    Pressed m_pressed;
    bool m_listening = false;
};
