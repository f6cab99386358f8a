#pragma once

#include "platform/hotkey/HotKeyGrab.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

// A chord taken with a passive grab on every root window of Qt's X connection, on every key that
// carries its symbol, in each Caps Lock / Num Lock combination, so it works whichever locks are
// on. Without an X connection (another Qt platform, such as Wayland or offscreen) every grab
// answers unsupported. Must not outlive the QGuiApplication.
class X11HotKeyGrab : public HotKeyGrab, public QAbstractNativeEventFilter {
public:
    X11HotKeyGrab() = default;
    ~X11HotKeyGrab() override;
    X11HotKeyGrab(const X11HotKeyGrab&) = delete;
    X11HotKeyGrab& operator=(const X11HotKeyGrab&) = delete;

    void listen(Pressed pressed, KeyboardChanged keyboardChanged) override;
    void stopListening() override;
    Result grab(const KeyChord& chord) override;
    void ungrab() override;

    // Takes presses of the chord that came through our grab, notes keyboard map changes, and
    // passes everything on but those presses.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        xcb_window_t root;
        xcb_keycode_t key;
        std::uint16_t modifiers;
    };

    bool isOurPress(const xcb_key_press_event_t& press) const;
    bool isKeyboardChange(const xcb_generic_event_t& event) const;
    void release(const std::vector<Grab>& grabs);

    xcb_connection_t* m_connection = nullptr;
    std::vector<Grab> m_grabs;
    std::uint16_t m_chordModifiers = 0;
    std::uint16_t m_lockModifiers = 0;
    // The first event number of the keyboard extension, which reports map changes to Qt's
    // connection instead of the core protocol's MappingNotify; 0 until looked up or without it.
    std::uint8_t m_xkbEventBase = 0;
    Pressed m_pressed;
    KeyboardChanged m_keyboardChanged;
    bool m_listening = false;
};
