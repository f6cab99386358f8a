#include "platform/dbus/PortalRequest.h"

#include "platform/dbus/DesktopPortal.h"

#include <QDBusArgument>
#include <QDBusMessage>

namespace {

const QString response = QStringLiteral("Response");
const uint failed = 2;

// The path the portal builds from the caller's unique name and the token the caller chose.
QString requestPath(const QDBusConnection& bus, const QString& token)
{
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    return DesktopPortal::path + QStringLiteral("/request/") + sender + u'/' + token;
}

} // namespace

PortalRequest::PortalRequest(QDBusConnection bus, Handler handler, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_handler(std::move(handler))
{}

PortalRequest::~PortalRequest()
{
    drop();
}

QString PortalRequest::expect(const QString& name)
{
    QString token = QStringLiteral("kovani_%1_%2").arg(name).arg(++m_tokens);
    listen(requestPath(m_bus, token));
    return token;
}

void PortalRequest::moveTo(const QString& path)
{
    if (awaiting() && path != m_path)
        listen(path);
}

void PortalRequest::drop()
{
    if (!awaiting())
        return;
    m_bus.disconnect(DesktopPortal::service, m_path, DesktopPortal::requestInterface, response,
                     this, SLOT(onResponse(QDBusMessage)));
    m_path.clear();
}

// Naming the portal's service, the signal is taken only from the name's owner: another client
// cannot answer in the portal's place.
void PortalRequest::listen(const QString& path)
{
    drop();
    m_path = path;
    m_bus.connect(DesktopPortal::service, m_path, DesktopPortal::requestInterface, response, this,
                  SLOT(onResponse(QDBusMessage)));
}

void PortalRequest::onResponse(const QDBusMessage& message)
{
    if (!awaiting() || message.path() != m_path)
        return;
    drop();
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2) {
        m_handler(failed, {});
        return;
    }
    m_handler(arguments[0].toUInt(), qdbus_cast<QVariantMap>(arguments[1]));
}
