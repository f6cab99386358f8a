#pragma once

#include "engine/WaitCondition.h"

#include <QByteArray>

#include <memory>
#include <xcb/xcb.h>

class XcbConnection;

// Whether the active window of another program is full screen, as the window manager says
// through _NET_ACTIVE_WINDOW and _NET_WM_STATE, followed by their property changes. While one of
// Kovani's own windows is active, the window before it still counts. Unavailable when the window
// manager does not say, and on XWayland, which sees none of the Wayland windows.
class X11FullScreenWait final : public WaitCondition {
    Q_OBJECT

public:
    // An empty display name means $DISPLAY.
    explicit X11FullScreenWait(const QByteArray& display = {}, QObject* parent = nullptr);
    ~X11FullScreenWait() override;

    bool isAvailable() const override { return m_available; }
    UnavailableReason unavailableReason() const override;
    bool isActive() const override { return m_active; }

private:
    bool windowManagerTells();
    void handle(const xcb_generic_event_t& event);
    void followActiveWindow();
    bool isFullScreen(xcb_window_t window) const;
    bool isOurs(xcb_window_t window) const;
    void setActive(bool active);

    std::unique_ptr<XcbConnection> m_x;
    bool m_available = false;
    bool m_active = false;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_activeAtom = XCB_NONE;
    xcb_atom_t m_stateAtom = XCB_NONE;
    xcb_atom_t m_fullScreenAtom = XCB_NONE;
    xcb_atom_t m_pidAtom = XCB_NONE;
};
