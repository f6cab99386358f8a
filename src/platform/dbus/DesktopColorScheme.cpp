/*
 * Tells a handler whether the desktop wants dark or light, by asking the portal for one setting
 * and listening for its changes. The constructor subscribes first and then sends an asynchronous
 * Read; both routes put their value through darkFrom() before calling the handler. A failed Read
 * leaves the handler uncalled, while a value without a preference reaches it as nullopt.
 */
#include "platform/dbus/DesktopColorScheme.h"

#include "platform/dbus/DesktopPortal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");

// The portal wraps the value in one or two variants, depending on its version.
QVariant unwrapped(QVariant value)
{
    // Peels until something other than a QDBusVariant is left: a uint inside two variants takes
    // two passes, a bare uint none.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

// m_changes keeps a reference to m_portal, and its lambda reads m_handler and m_gnome, so it must
// stay declared after all three.
DesktopColorScheme::DesktopColorScheme(const QDBusConnection& bus, Handler handler,
                                       const QString& currentDesktop, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_handler(std::move(handler))
    , m_gnome(namesGnome(currentDesktop))
    , m_portal(bus, DesktopPortal::service)
    , m_changes(bus, m_portal,
                {DesktopPortal::path, settingsInterface, QStringLiteral("SettingChanged"),
                 QStringLiteral("ssv")},
                [this](const QVariantList& arguments) {
                    if (arguments.size() == 3 && arguments[0].toString() == appearance &&
                        arguments[1].toString() == colorScheme)
                        m_handler(darkFrom(arguments[2], m_gnome));
                })
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage read = QDBusMessage::createMethodCall(DesktopPortal::service, DesktopPortal::path,
                                                       settingsInterface, QStringLiteral("Read"));
    read << appearance << colorScheme;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(read, 4000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *call;
                if (!reply.isError())
                    m_handler(darkFrom(reply.value().variant(), m_gnome));
            });
}

std::optional<bool> DesktopColorScheme::darkFrom(const QVariant& value, bool gnome)
{
    const QVariant inner = unwrapped(value);
    bool ok = false;
    const uint scheme = inner.toUInt(&ok);
    // A failed conversion also yields 0, so ok is tested first. A real 0 means light on GNOME and
    // falls through to nullopt elsewhere.
    if (ok && scheme == 0 && gnome)
        return false;
    if (!ok || (scheme != 1 && scheme != 2))
        return std::nullopt;
    return scheme == 1;
}

bool DesktopColorScheme::namesGnome(const QString& currentDesktop)
{
    // Whole names are compared: "ubuntu:GNOME" splits in two and matches, while an empty string
    // gives no names and so false.
    const QStringList names = currentDesktop.split(u':', Qt::SkipEmptyParts);
    return names.contains(QStringLiteral("GNOME"), Qt::CaseInsensitive);
}
