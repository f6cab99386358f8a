#include "platform/activity/WaylandIdleWatch.h"

#include "ext-idle-notify-v1-client-protocol.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <wayland-client.h>

// The compositor's events, handed to the watch.
struct WaylandIdleEvents {
    static void global(void* data, wl_registry* /*registry*/, uint32_t name, const char* interface,
                       uint32_t version)
    {
        static_cast<WaylandIdleWatch*>(data)->announced(interface, name, version);
    }
    static void globalRemove(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}
    static void done(void* data, wl_callback* callback, uint32_t /*serial*/)
    {
        wl_callback_destroy(callback);
        auto* watch = static_cast<WaylandIdleWatch*>(data);
        watch->m_listing = nullptr;
        watch->listed();
    }
    static void idled(void* data, ext_idle_notification_v1* /*notification*/)
    {
        static_cast<WaylandIdleWatch*>(data)->idled();
    }
    static void resumed(void* data, ext_idle_notification_v1* /*notification*/)
    {
        static_cast<WaylandIdleWatch*>(data)->resumed();
    }

    static constexpr wl_registry_listener registry{global, globalRemove};
    static constexpr wl_callback_listener listing{done};
    static constexpr ext_idle_notification_v1_listener notification{idled, resumed};
};

WaylandIdleWatch::WaylandIdleWatch(QObject* parent)
    : IdleWatch(parent)
{
    // A local socket: refused or missing at once when no compositor listens.
    m_display = wl_display_connect(nullptr);
    if (!m_display) {
        lose();
        return;
    }
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &WaylandIdleEvents::registry, this);
    // Its answer comes after every global the compositor has: then we know what it offers.
    m_listing = wl_display_sync(m_display);
    wl_callback_add_listener(m_listing, &WaylandIdleEvents::listing, this);
    m_readable = new QSocketNotifier(wl_display_get_fd(m_display), QSocketNotifier::Read, this);
    connect(m_readable, &QSocketNotifier::activated, this, &WaylandIdleWatch::dispatch);
    flush();
}

WaylandIdleWatch::~WaylandIdleWatch()
{
    disconnectDisplay();
}

void WaylandIdleWatch::setThreshold(std::chrono::seconds threshold)
{
    m_threshold = threshold;
    arm();
}

void WaylandIdleWatch::dispatch()
{
    // Reads only what has arrived: the socket is readable, and libwayland reads without waiting.
    while (wl_display_prepare_read(m_display) != 0) {
        if (wl_display_dispatch_pending(m_display) < 0) {
            lose();
            return;
        }
    }
    if (wl_display_read_events(m_display) < 0 || wl_display_dispatch_pending(m_display) < 0)
        lose();
    else
        flush();
}

void WaylandIdleWatch::flush()
{
    // A full socket keeps the rest for the next dispatch; a broken one is a lost compositor.
    if (wl_display_flush(m_display) < 0 && errno != EAGAIN)
        lose();
}

void WaylandIdleWatch::lose()
{
    // Also called from inside libwayland's dispatch, where the connection may not go yet.
    if (m_readable)
        m_readable->setEnabled(false);
    QMetaObject::invokeMethod(this, &WaylandIdleWatch::setUnavailable, Qt::QueuedConnection);
}

void WaylandIdleWatch::announced(const char* interface, quint32 name, quint32 version)
{
    if (!m_seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        m_seat = static_cast<wl_seat*>(wl_registry_bind(m_registry, name, &wl_seat_interface, 1));
    } else if (!m_notifier && std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
        m_notifier = static_cast<ext_idle_notifier_v1*>(wl_registry_bind(
            m_registry, name, &ext_idle_notifier_v1_interface, std::min<quint32>(version, 1)));
    }
}

void WaylandIdleWatch::listed()
{
    if (!m_seat || !m_notifier) {
        lose();
        return;
    }
    m_available = true;
    emit availabilityChanged();
    arm();
}

void WaylandIdleWatch::idled()
{
    if (m_idle)
        return;
    m_idle = true;
    // The compositor counts from when the notification was made, so input has been absent at
    // least the threshold; how much longer it does not say.
    emit idleStarted(m_threshold);
}

void WaylandIdleWatch::resumed()
{
    if (!m_idle)
        return;
    m_idle = false;
    emit idleEnded();
}

void WaylandIdleWatch::setUnavailable()
{
    if (m_reason == UnavailableReason::desktopDoesNotTell)
        return;
    const bool wasIdle = m_idle;
    m_idle = false;
    disconnectDisplay();
    m_available = false;
    m_reason = UnavailableReason::desktopDoesNotTell;
    emit availabilityChanged();
    // Nobody can say when input comes back: the spell ends here rather than never.
    if (wasIdle)
        emit idleEnded();
}

void WaylandIdleWatch::arm()
{
    if (!m_available)
        return;
    disarm();
    if (m_threshold.count() <= 0)
        return;
    const auto timeoutMs = static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(m_threshold).count());
    m_notification = ext_idle_notifier_v1_get_idle_notification(m_notifier, timeoutMs, m_seat);
    ext_idle_notification_v1_add_listener(m_notification, &WaylandIdleEvents::notification, this);
    flush();
}

void WaylandIdleWatch::disarm()
{
    if (m_notification)
        ext_idle_notification_v1_destroy(m_notification);
    m_notification = nullptr;
    // The old notification's resumed will not come, and a new one starts outside any spell.
    // A threshold changes when the user changes a setting, so input is back.
    if (m_idle) {
        m_idle = false;
        emit idleEnded();
    }
}

void WaylandIdleWatch::disconnectDisplay()
{
    if (!m_display)
        return;
    delete m_readable;
    m_readable = nullptr;
    if (m_notification)
        ext_idle_notification_v1_destroy(m_notification);
    m_notification = nullptr;
    if (m_notifier)
        ext_idle_notifier_v1_destroy(m_notifier);
    m_notifier = nullptr;
    if (m_seat)
        wl_seat_destroy(m_seat);
    m_seat = nullptr;
    if (m_listing)
        wl_callback_destroy(m_listing);
    m_listing = nullptr;
    wl_registry_destroy(m_registry);
    m_registry = nullptr;
    wl_display_flush(m_display);
    wl_display_disconnect(m_display);
    m_display = nullptr;
}
