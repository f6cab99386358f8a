#include "platform/BusPeer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace {

QString nextConnectionName()
{
    static int count = 0;
    return QStringLiteral("peer-%1").arg(++count);
}

} // namespace

BusPeer::BusPeer(const QString& address)
    : m_name(nextConnectionName())
    , m_bus(QDBusConnection::connectToBus(address, m_name))
{}

BusPeer::~BusPeer()
{
    QDBusConnection::disconnectFromBus(m_name);
}

bool BusPeer::own(const QString& name)
{
    return m_bus.registerService(name);
}

bool BusPeer::serve(QObject* object, const QString& path, const QString& name)
{
    return m_bus.registerObject(path, object, QDBusConnection::ExportAllSlots) && own(name);
}

void BusPeer::release(const QString& name)
{
    m_bus.unregisterService(name);
}

void BusPeer::emitSignal(const Signal& signal)
{
    QDBusMessage message = QDBusMessage::createSignal(signal.path, signal.interface, signal.member);
    message.setArguments(signal.arguments);
    m_bus.send(message);
    settle(m_bus);
}

// The bus handles one connection's messages in order, so its answer to a call comes after it has
// routed everything sent before.
void settle(const QDBusConnection& bus)
{
    bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
}
