#pragma once

#include "engine/IdleWatch.h"

class QSocketNotifier;
struct ext_idle_notification_v1;
struct ext_idle_notifier_v1;
struct wl_callback;
struct wl_display;
struct wl_registry;
struct wl_seat;

// Input idleness from a Wayland compositor that offers ext-idle-notify-v1 (KWin from 5.27, sway
// from 1.8): one idle notification at the threshold on a connection of its own, read on the Qt
// event loop. The compositor times it, so nothing here wakes while the user types or is away.
// Unavailable when the compositor lacks the protocol or the connection is lost.
class WaylandIdleWatch final : public IdleWatch {
    Q_OBJECT

public:
    explicit WaylandIdleWatch(QObject* parent = nullptr);
    ~WaylandIdleWatch() override;
    WaylandIdleWatch(const WaylandIdleWatch&) = delete;
    WaylandIdleWatch& operator=(const WaylandIdleWatch&) = delete;

    bool isAvailable() const override { return m_available; }
    UnavailableReason unavailableReason() const override { return m_reason; }
    void setThreshold(std::chrono::seconds threshold) override;

private:
    friend struct WaylandIdleEvents;

    void dispatch();
    void flush();
    void lose();
    void announced(const char* interface, quint32 name, quint32 version);
    void listed();
    void idled();
    void resumed();
    void setUnavailable();
    void arm();
    void disarm();
    void disconnectDisplay();

    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    wl_callback* m_listing = nullptr;
    wl_seat* m_seat = nullptr;
    ext_idle_notifier_v1* m_notifier = nullptr;
    ext_idle_notification_v1* m_notification = nullptr;
    QSocketNotifier* m_readable = nullptr;
    std::chrono::seconds m_threshold{0};
    bool m_available = false;
    UnavailableReason m_reason = UnavailableReason::none;
    bool m_idle = false;
};
