#pragma once

#include "platform/x11/XvfbServer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Xorg with the dummy driver, as the end-to-end test runs it, with one or two 1920×1080 screens
// side by side, set with xrandr. It needs root.
class DummyXorg {
public:
    // Starts the server with two screens; false, with the reason, when it did not.
    bool start(QString& error);
    bool setScreens(int count, QString& error);
    QByteArray display() const { return m_server.display(); }

private:
    bool xrandr(const QStringList& arguments, QString& error) const;

    QTemporaryDir m_logs;
    XvfbServer m_server;
};
