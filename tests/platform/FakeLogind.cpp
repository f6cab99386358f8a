/*
 * Plays logind on a test's bus, answering session lookups and sending signals when the test asks.
 * The sessions are registered before the manager is served under the service name, so a client
 * that finds the name finds them too. Lookups first record the question, then answer with a path
 * or a D-Bus error, as the two public flags decide. Lock state lives in the session objects:
 * setLocked changes it silently, lock also announces it.
 */
#include "platform/FakeLogind.h"

#include <QCoreApplication>

namespace {

const QString service = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");

} // namespace

FakeLogind::FakeLogind(const QString& address)
    : m_peer(address)
{
    // The chain stops at the first failure and leaves isServing() false. Exporting the properties
    // lets clients read LockedHint over the bus.
    m_serving = m_peer.bus().registerObject(ourSession, &m_ourSession,
                                            QDBusConnection::ExportAllProperties) &&
                m_peer.bus().registerObject(displaySession, &m_displaySession,
                                            QDBusConnection::ExportAllProperties) &&
                m_peer.serve(this, managerPath, service);
}

// Sends no signal, and a path other than these two, such as otherSession, changes nothing.
void FakeLogind::setLocked(const QString& sessionPath, bool locked)
{
    if (sessionPath == ourSession)
        m_ourSession.setLockedHint(locked);
    else if (sessionPath == displaySession)
        m_displaySession.setLockedHint(locked);
}

QDBusObjectPath FakeLogind::GetSessionByPID(uint pid)
{
    pidsAsked << pid;
    // Only this process's own id matches, so the code under test has to run inside the test
    // process.
    if (knowsOurPid && pid == uint(QCoreApplication::applicationPid()))
        return QDBusObjectPath(ourSession);
    // Once an error reply is sent, QtDBus ignores the slot's return value, so the empty path never
    // reaches the caller.
    sendErrorReply(QStringLiteral("org.freedesktop.login1.NoSessionForPID"),
                   QStringLiteral("PID does not belong to any known session"));
    return {};
}

QDBusObjectPath FakeLogind::GetSession(const QString& id)
{
    sessionsAsked << id;
    // Leads to a different session than the lookup by PID, so a test can tell which one was used.
    if (knowsAutoSession && id == QLatin1String("auto"))
        return QDBusObjectPath(displaySession);
    sendErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"),
                   QStringLiteral("No session '%1' known").arg(id));
    return {};
}

void FakeLogind::sleep(bool sleeping)
{
    // True announces the coming sleep, false the wake-up.
    m_peer.emitSignal({managerPath,
                       QStringLiteral("org.freedesktop.login1.Manager"),
                       QStringLiteral("PrepareForSleep"),
                       {sleeping}});
}

void FakeLogind::lock(const QString& sessionPath, bool locked)
{
    // The state changes before the signal goes out, so a client that reads LockedHint on hearing
    // it gets the same value.
    setLocked(sessionPath, locked);
    m_peer.emitSignal(sessionProperties(sessionPath,
                                        QStringLiteral("org.freedesktop.login1.Session"),
                                        {{QStringLiteral("LockedHint"), locked}}));
}

BusPeer::Signal FakeLogind::sessionProperties(const QString& sessionPath, const QString& interface,
                                              const QVariantMap& changed,
                                              const QStringList& invalidated)
{
    // The first argument names the interface whose properties changed; invalidated lists names
    // sent without their values.
    return {sessionPath,
            QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"),
            {interface, changed, invalidated}};
}

void FakeLogind::requestLock(const QString& sessionPath, bool locked)
{
    // Only asks: LockedHint keeps its value until lock() or setLocked() is called.
    m_peer.emitSignal({sessionPath,
                       QStringLiteral("org.freedesktop.login1.Session"),
                       locked ? QStringLiteral("Lock") : QStringLiteral("Unlock"),
                       {}});
}
