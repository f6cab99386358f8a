#pragma once

#include "engine/IdleWatch.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <optional>
#include <xcb/sync.h>

class XcbConnection;

// Input idleness from the X server's IDLETIME counter, through two alarms: one fires once the
// counter reaches the threshold, the other once input resets it. Nothing runs between the two.
// Unavailable without the XSync extension or its counter, and on XWayland, whose counter does
// not see input to Wayland windows.
class X11IdleWatch final : public IdleWatch {
    Q_OBJECT

public:
    // An empty display name means $DISPLAY.
    explicit X11IdleWatch(const QByteArray& display = {}, QObject* parent = nullptr);
    ~X11IdleWatch() override;

    bool isAvailable() const override { return m_counter != XCB_NONE; }
    UnavailableReason unavailableReason() const override;
    void setThreshold(std::chrono::seconds threshold) override;

private:
    void findCounter();
    void handle(const xcb_generic_event_t& event);
    xcb_sync_create_alarm_value_list_t alarmValues(xcb_sync_testtype_t test,
                                                   std::int64_t milliseconds) const;
    void arm(xcb_sync_alarm_t alarm, xcb_sync_testtype_t test, std::int64_t milliseconds);

    std::unique_ptr<XcbConnection> m_x;
    std::uint8_t m_syncEvents = 0;
    xcb_sync_counter_t m_counter = XCB_NONE;
    xcb_sync_alarm_t m_idleAlarm = XCB_NONE;
    xcb_sync_alarm_t m_resetAlarm = XCB_NONE;
    std::optional<std::chrono::seconds> m_threshold;
    bool m_idle = false;
};
