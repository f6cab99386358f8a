#pragma once

#include "platform/dbus/BusNameOwner.h"
#include "platform/dbus/OwnerSignal.h"

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <optional>

// The desktop's light or dark preference, from the "color-scheme" setting of the desktop portal:
// read once without blocking, then followed as the desktop changes it. None when the portal
// has no preference; the caller then makes its own guess. An absent portal gives no answer.
class DesktopColorScheme final : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(std::optional<bool> dark)>;

    // currentDesktop: the desktop's names as XDG_CURRENT_DESKTOP lists them.
    DesktopColorScheme(const QDBusConnection& bus, Handler handler,
                       const QString& currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                       QObject* parent = nullptr);

    // The portal's values: 1 prefers dark, 2 prefers light, anything else has no preference,
    // except that GNOME reports its default style, which is light, as 0.
    static std::optional<bool> darkFrom(const QVariant& value, bool gnome);
    static bool namesGnome(const QString& currentDesktop);

private:
    QDBusConnection m_bus;
    Handler m_handler;
    bool m_gnome;
    BusNameOwner m_portal;
    OwnerSignal m_changes;
};
