#pragma once

#include "platform/ChildProcess.h"

#include <QString>
#include <QTemporaryDir>

// A dbus-daemon of the test's own. Its configuration lists no service files, so nothing is
// started on demand: a name is owned only while a test owns it. Stopped when destroyed.
class PrivateBus {
public:
    PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    const QString& address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    ChildProcess m_daemon;
    QString m_address;
};
