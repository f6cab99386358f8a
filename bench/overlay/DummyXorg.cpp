/*
 * Runs an Xorg server without a real monitor and switches its second screen on and off. start()
 * brings up the server, sets the first output's mode and then goes through setScreens(), and each
 * of these steps is an xrandr call on the server's own display.
 */
#include "DummyXorg.h"

#include "ToolRun.h"

#include <QProcess>

#include <unistd.h>

bool DummyXorg::start(QString& error)
{
    if (geteuid() != 0) {
        error = QStringLiteral("Xorg with the dummy driver needs root");
        return false;
    }
    const std::string log = m_logs.filePath(QStringLiteral("xorg.log")).toStdString();
    if (!m_server.start({"Xorg", "-config", KOVANI_XORG_DUMMY_CONFIG, "-noreset", "-nolisten",
                         "tcp", "-logfile", log},
                        true)) {
        error = QStringLiteral("Xorg with the dummy driver did not start (log: %1)")
                    .arg(QString::fromStdString(log));
        // Keeps the log folder after exit, since the error message points to it.
        m_logs.setAutoRemove(false);
        return false;
    }
    // DUMMY1 must be given the mode before setScreens() can select it.
    return xrandr({"--output", "DUMMY0", "--mode", "1920x1080"}, error) &&
           xrandr({"--addmode", "DUMMY1", "1920x1080"}, error) && setScreens(2, error);
}

bool DummyXorg::setScreens(int count, QString& error)
{
    return count > 1
               ? xrandr({"--output", "DUMMY1", "--mode", "1920x1080", "--pos", "1920x0"}, error)
               : xrandr({"--output", "DUMMY1", "--off"}, error);
}

bool DummyXorg::xrandr(const QStringList& arguments, QString& error) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display()));
    return runTool(QStringList{QStringLiteral("xrandr")} + arguments, environment, error);
}
