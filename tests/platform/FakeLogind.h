#pragma once

#include "platform/BusPeer.h"
#include "platform/FakeLogindSession.h"

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QList>
#include <QObject>

// logind's manager as far as session lookups go, owning org.freedesktop.login1 on its own
// connection, with the sessions' LockedHint, and able to send logind's signals, its sessions'
// among them.
class FakeLogind : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    static inline const QString ourSession = QStringLiteral("/org/freedesktop/login1/session/_32");
    static inline const QString displaySession =
        QStringLiteral("/org/freedesktop/login1/session/_35");
    static inline const QString otherSession = QStringLiteral("/org/freedesktop/login1/session/c7");

    explicit FakeLogind(const QString& address);

    bool isServing() const { return m_serving; }
    void sleep(bool sleeping);
    // The session's locker reports the lock: LockedHint changes.
    void lock(const QString& sessionPath, bool locked);
    // The session is locked before anyone asks.
    void setLocked(const QString& sessionPath, bool locked);
    // logind asks the session's locker to lock or unlock.
    void requestLock(const QString& sessionPath, bool locked);
    static BusPeer::Signal sessionProperties(const QString& sessionPath, const QString& interface,
                                             const QVariantMap& changed,
                                             const QStringList& invalidated = {});
    void emitSignal(const BusPeer::Signal& signal) { m_peer.emitSignal(signal); }

    // Whether GetSessionByPID finds our process, and GetSession the "auto" session.
    bool knowsOurPid = true;
    bool knowsAutoSession = true;
    QList<uint> pidsAsked;
    QStringList sessionsAsked;

public slots:
    QDBusObjectPath GetSessionByPID(uint pid);
    QDBusObjectPath GetSession(const QString& id);

private:
    BusPeer m_peer;
    bool m_serving = false;
    FakeLogindSession m_ourSession;
    FakeLogindSession m_displaySession;
};
