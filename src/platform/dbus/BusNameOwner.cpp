#include "platform/dbus/BusNameOwner.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

constexpr int lookupTimeoutMs = 5000;

} // namespace

BusNameOwner::BusNameOwner(const QDBusConnection& bus, const QString& name, QObject* parent)
    : QObject(parent)
    , m_watcher(name, bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    connect(
        &m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) { setOwner(newOwner); });

    // Sent after the watcher's match rule, so the bus answers with the owner as of then and
    // announces every later change after this answer.
    QDBusMessage lookup = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    lookup << name;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(lookup, lookupTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<QString> reply = *call;
                // NameHasNoOwner leaves nobody as the owner, which is what we hold already.
                if (!reply.isError())
                    setOwner(reply.value());
            });
}

void BusNameOwner::setOwner(const QString& owner)
{
    if (m_owner == owner)
        return;
    const bool hadOwner = !m_owner.isEmpty();
    m_owner = owner;
    if (hadOwner)
        emit ownerGone();
    if (!m_owner.isEmpty())
        emit ownerFound();
}
