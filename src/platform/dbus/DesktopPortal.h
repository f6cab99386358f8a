#pragma once

#include <QString>

// The desktop portal's bus name and object, and the interface of the requests through which its
// calls answer (PortalRequest).
namespace DesktopPortal {

inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

} // namespace DesktopPortal
