#pragma once

#include <QByteArray>
#include <QPoint>

#include <optional>
#include <vector>
#include <xcb/xcb.h>

// Watches a display for the benchmark over an xcb connection of its own: the window manager,
// the XEmbed tray's panel and the windows programs put up, told apart by their _NET_WM_PID.
// Waits are driven by the X server's structure events, so a change is seen as it happens.
class TrayWatcher {
public:
    explicit TrayWatcher(const QByteArray& display);
    ~TrayWatcher();
    TrayWatcher(const TrayWatcher&) = delete;
    TrayWatcher& operator=(const TrayWatcher&) = delete;

    bool isConnected() const { return m_connection != nullptr; }

    bool waitForWindowManager(int timeoutMs);
    // Until a tray owns the tray selection and its panel, the window icons go into, is on screen.
    bool waitForTray(int timeoutMs);
    // The tray icon of the program with that process id once it is embedded in the panel and
    // mapped; nothing after the time-out.
    std::optional<xcb_window_t> waitForIcon(qint64 pid, int timeoutMs);
    // Until the program has (or no longer has) a window on screen besides that tray icon.
    bool waitForOtherWindow(qint64 pid, xcb_window_t icon, bool shown, int timeoutMs);
    // The middle of a window, in screen coordinates.
    QPoint centreOf(xcb_window_t window);

private:
    template <typename Ready>
    bool waitFor(Ready ready, int timeoutMs);
    void waitForEvents(int timeoutMs);
    void watch(xcb_window_t window, uint32_t events);
    std::vector<xcb_window_t> children(xcb_window_t window);
    bool viewable(xcb_window_t window);
    std::optional<qint64> pidOf(xcb_window_t window);
    QByteArray classOf(xcb_window_t window);
    std::optional<xcb_window_t> findPanel(xcb_window_t under);
    std::optional<xcb_window_t> iconOf(qint64 pid);
    bool showsOtherWindow(xcb_window_t under, qint64 pid, xcb_window_t icon);
    xcb_atom_t atom(const char* name);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_panel = XCB_NONE;
    xcb_atom_t m_pidAtom = XCB_NONE;
};
