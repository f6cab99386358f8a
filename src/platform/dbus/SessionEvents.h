#pragma once

#include "engine/SystemEvents.h"

#include <QDBusConnection>
#include <QObject>

class BusNameOwner;
class QVariant;

// Sleep, wake, lock and unlock of the desktop session: logind's PrepareForSleep on the system
// bus, the screen savers' ActiveChanged on the session bus, and the LockedHint of our own logind
// session, read once and then followed. Each signal counts only from the current owner of its
// service name, and LockedHint only on our session's path, so no other client and no other
// session can freeze or reopen rests. A bus or service that is missing gives no events. Main
// thread only.
class SessionEvents final : public QObject, public SystemEvents {
    Q_OBJECT

public:
    SessionEvents(QDBusConnection sessionBus, QDBusConnection systemBus, QObject* parent = nullptr);

    // Registers once; later calls change nothing.
    void observe(SystemEventHandlers handlers) override;

    // The logind session whose lock is followed; empty until known, and for good when logind
    // names none.
    const QString& sessionPath() const { return m_sessionPath; }

private:
    void observeScreenSavers();
    void observeLogind();
    void findOwnSession(BusNameOwner& logind);
    void askSessionPath(BusNameOwner& logind, const QString& method, const QVariant& argument,
                        std::function<void()> failed);
    void observeSession(const QString& sessionPath, BusNameOwner& logind);
    void lockChanged(bool locked) const;

    QDBusConnection m_sessionBus;
    QDBusConnection m_systemBus;
    SystemEventHandlers m_handlers;
    bool m_observing = false;
    QString m_sessionPath;
    bool m_lockHintChanged = false;
};
