#pragma once

#include "engine/Notifier.h"

#include <QDBusConnection>
#include <QObject>

#include <array>
#include <optional>

class BusNameOwner;

// Rest notifications through the desktop's org.freedesktop.Notifications service. Each kind
// keeps the server's id of its last notification, so a new one replaces it and a withdrawal
// closes it. Every call is asynchronous, ordered per kind: what comes while the server has not
// yet answered a Notify waits for that answer. Without a bus connection nothing is shown and
// notifications count as refused. Main thread only.
class DBusNotifier final : public QObject, public Notifier {
    Q_OBJECT

public:
    explicit DBusNotifier(QDBusConnection bus, QObject* parent = nullptr);

    void requestPermission(std::function<void()> done) override;
    void fetchDenied(std::function<void(bool denied)> done) override;
    void post(ReminderKind kind, const QString& title, const QString& body) override;
    void withdraw(ReminderKind kind) override;
    void withdrawAll() override;

    // The server's id of the kind's notification on screen, 0 when there is none.
    uint notificationId(ReminderKind kind) const { return m_slots[kindIndex(kind)].id; }

private:
    struct Content {
        QString title;
        QString body;
    };
    struct Slot {
        uint id = 0;
        bool awaitingId = false;
        bool closeWhenKnown = false;
        std::optional<Content> next;
    };

    void send(ReminderKind kind, const Content& content);
    void answered(ReminderKind kind, std::optional<uint> id);
    void close(Slot& slot);
    void forget(uint id);
    void askCapabilities(std::function<void(bool answered)> done);

    QDBusConnection m_bus;
    BusNameOwner* m_server = nullptr;
    std::array<Slot, 2> m_slots;
};
