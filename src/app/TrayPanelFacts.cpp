#include "app/TrayPanelFacts.h"

#include "platform/tray/PlasmaPanelColour.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QStringList>

#include <utility>

namespace {
const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
}

TrayPanelFacts::TrayPanelFacts(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    connect(&m_xTray, &XTrayPanel::changed, this, &TrayPanelFacts::changed);
}

// Qt shows the icon through StatusNotifierItem whenever a host is there, even where an X tray
// also runs (Plasma's X11 proxy is one); the X tray's word then is not about the icon's panel.
TrayPanel TrayPanelFacts::panel() const
{
    if (!statusNotifierHostPresent())
        return {m_xTray.foreground(), m_xTray.background()};
    if (qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':').contains(QLatin1String("KDE")))
        return {std::nullopt, plasmaPanelColour()};
    return {};
}

bool TrayPanelFacts::statusNotifierHostPresent() const
{
    if (!m_bus.interface() || !m_bus.interface()->isServiceRegistered(watcherService))
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        watcherService, QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << watcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusReply<QDBusVariant> reply = m_bus.call(get);
    return reply.isValid() && reply.value().variant().toBool();
}
