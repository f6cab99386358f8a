#pragma once

#include "platform/dbus/BusNameOwner.h"
#include "platform/dbus/OwnerSignal.h"

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <optional>

// The desktop's light or dark preference, from the "color-scheme" setting of the desktop portal:
// read once without blocking, then followed as the desktop changes it. None when the portal
// has no preference or is absent; the caller then keeps its own guess.
class DesktopColorScheme final : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(std::optional<bool> dark)>;

    DesktopColorScheme(const QDBusConnection& bus, Handler handler, QObject* parent = nullptr);

    // The portal's values: 1 prefers dark, 2 prefers light, anything else has no preference.
    static std::optional<bool> darkFrom(const QVariant& value);

private:
    QDBusConnection m_bus;
    Handler m_handler;
    BusNameOwner m_portal;
    OwnerSignal m_changes;
};
