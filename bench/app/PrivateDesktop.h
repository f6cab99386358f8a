#pragma once

#include "TrayWatcher.h"
#include "platform/ChildProcess.h"
#include "platform/PrivateBus.h"
#include "platform/x11/XvfbServer.h"

#include <QProcessEnvironment>
#include <QString>

#include <memory>

// A desktop of the benchmark's own: an X server, openbox, trayer as the XEmbed tray in the top
// right corner, and a session bus. Everything it started stops when it goes, and with the
// benchmark if that dies.
class PrivateDesktop {
public:
    PrivateDesktop() = default;
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    // Starts it all and waits until the tray takes icons; false, with the reason, when it did not.
    bool start(QString& error);

    // The environment for a program on this desktop: its display and bus, no other session.
    QProcessEnvironment environment() const;
    TrayWatcher& watcher() { return *m_watcher; }

private:
    XvfbServer m_server;
    std::unique_ptr<PrivateBus> m_bus;
    ChildProcess m_windowManager;
    ChildProcess m_tray;
    // An X client itself, so it goes before the server.
    std::unique_ptr<TrayWatcher> m_watcher;
};
