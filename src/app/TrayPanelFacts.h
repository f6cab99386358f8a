#pragma once

#include "platform/tray/XTrayPanel.h"
#include "ui/common/TrayTint.h"

#include <QDBusConnection>
#include <QObject>

// What is known of the panel the tray icon sits on, from the tray Qt puts it in: an X tray tells
// it itself; of StatusNotifierItem hosts only Plasma's, through its theme.
class TrayPanelFacts : public QObject {
    Q_OBJECT

public:
    explicit TrayPanelFacts(QDBusConnection bus, QObject* parent = nullptr);

    TrayPanel panel() const;
    // Where the tray has put the icon, on the screen.
    void setIconGeometry(const QRect& icon) { m_xTray.setIconGeometry(icon); }

signals:
    void changed();

private:
    bool statusNotifierHostPresent() const;

    QDBusConnection m_bus;
    XTrayPanel m_xTray;
};
