/*
 * Writes a bus configuration into a temporary folder and starts a dbus-daemon with it. The address
 * the daemon prints is kept and doubles as the sign of success: any failure on the way leaves it
 * empty, and isRunning() then returns false.
 */
#include "platform/PrivateBus.h"

#include <QDir>
#include <QFile>

PrivateBus::PrivateBus()
{
    const QString services = m_dir.filePath(QStringLiteral("services"));
    const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!m_dir.isValid() || !QDir().mkpath(services) || !file.open(QIODevice::WriteOnly))
        return;
    // The socket is created inside the temporary folder, so buses running side by side do not
    // collide. The policy lets any connection own any name, which the fake services need.
    file.write(QStringLiteral(
                   "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                   "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig>\n"
                   "  <type>session</type>\n"
                   "  <listen>unix:dir=%1</listen>\n"
                   "  <servicedir>%2</servicedir>\n"
                   "  <policy context=\"default\">\n"
                   "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                   "    <allow eavesdrop=\"true\"/>\n"
                   "    <allow own=\"*\"/>\n"
                   "  </policy>\n"
                   "</busconfig>\n")
                   .arg(m_dir.path(), services)
                   .toUtf8());
    // Closing flushes the text to disk before the daemon, a separate process, reads it.
    file.close();

    // Not forked: as our child it is stopped, and waited for, before its folder goes.
    if (m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                        QStringLiteral("--config-file=") + config}))
        m_address = QString::fromUtf8(m_daemon.readLine(10000)).trimmed();
}
