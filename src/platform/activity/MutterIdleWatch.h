#pragma once

#include "engine/IdleWatch.h"
#include "platform/dbus/BusNameOwner.h"
#include "platform/dbus/OwnerSignal.h"

#include <QDBusConnection>

#include <functional>

class QDBusMessage;

// Input idleness from GNOME's compositor: an idle watch at the threshold and, once it fires, a
// watch for the next input. Mutter times both, so nothing here wakes while the user types or is
// away. Every call is asynchronous; without Mutter on the bus the watch is unavailable, and it
// follows Mutter as it leaves and comes back.
class MutterIdleWatch final : public IdleWatch {
    Q_OBJECT

public:
    explicit MutterIdleWatch(const QDBusConnection& bus, QObject* parent = nullptr);

    bool isAvailable() const override { return m_available; }
    UnavailableReason unavailableReason() const override { return m_reason; }
    void setThreshold(std::chrono::seconds threshold) override;

private:
    using Answer = std::function<void(const QDBusMessage& reply)>;

    void call(const QString& method, const QVariantList& arguments, Answer answer);
    void probe();
    void setAvailable(bool available);
    void armIdleWatch();
    void removeWatch(uint watch);
    void watchFired(uint watch);
    void startIdleSpell();

    QDBusConnection m_bus;
    BusNameOwner m_monitor;
    OwnerSignal m_fired;
    std::chrono::seconds m_threshold{0};
    bool m_available = false;
    bool m_probing = false;
    UnavailableReason m_reason = UnavailableReason::none;
    // Mutter's ids of our watches; 0 while none is set.
    uint m_idleWatch = 0;
    uint m_activeWatch = 0;
    // Counts the idle watches asked for, so the answer to an outdated one is taken back.
    int m_idleWatchRequests = 0;
    bool m_idle = false;
};
