#pragma once

#include <QDBusConnection>
#include <QString>

// The desktop portal's bus name and object, and the interface of the requests through which its
// calls answer.
namespace DesktopPortal {

inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// The portal's answer to a request comes as a signal on the request's own path, which the portal
// builds from the caller's unique name and the token the caller chose.
inline QString requestPath(const QDBusConnection& bus, const QString& token)
{
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    return path + QStringLiteral("/request/") + sender + u'/' + token;
}

} // namespace DesktopPortal
