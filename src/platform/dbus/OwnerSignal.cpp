#include "platform/dbus/OwnerSignal.h"

#include "platform/dbus/BusNameOwner.h"

#include <QDBusMessage>

OwnerSignal::OwnerSignal(QDBusConnection bus, const BusNameOwner& sender, const Source& source,
                         std::function<void(const QVariantList&)> handler, QObject* parent)
    : QObject(parent)
    , m_sender(sender)
    , m_handler(std::move(handler))
{
    // No service in the match: naming one would make Qt look its owner up with a blocking call.
    // The sender is checked on delivery instead.
    bus.connect(QString(), source.path, source.interface, source.member, source.signature, this,
                SLOT(deliver(QDBusMessage)));
}

void OwnerSignal::deliver(const QDBusMessage& message)
{
    if (m_sender.isOwner(message.service()))
        m_handler(message.arguments());
}
