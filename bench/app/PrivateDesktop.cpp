/*
 * Brings up an X server, then a watcher and a session bus, then openbox and trayer, and waits for
 * both of the latter to be ready. start has to succeed before environment or watcher is used,
 * since both dereference pointers that it fills. environment then gives the variables that put
 * another program on the same display and bus.
 */
#include "PrivateDesktop.h"

namespace {

constexpr int readyTimeoutMs = 10000;

bool startQuietly(ChildProcess& child, const QString& program, const QStringList& arguments)
{
    // As a desktop starts them: nothing on standard input, and no one reading their output.
    child.process().setStandardInputFile(QProcess::nullDevice());
    child.process().setStandardOutputFile(QProcess::nullDevice());
    child.process().setStandardErrorFile(QProcess::nullDevice());
    return child.start(program, arguments);
}

} // namespace

bool PrivateDesktop::start(QString& error)
{
    if (!m_server.start()) {
        error = QStringLiteral("Xvfb did not start");
        return false;
    }
    // openbox, trayer and xdotool run on this display.
    qputenv("DISPLAY", m_server.display());
    m_watcher = std::make_unique<TrayWatcher>(m_server.display());
    m_bus = std::make_unique<PrivateBus>();
    if (!m_watcher->isConnected() || !m_bus->isRunning()) {
        error = QStringLiteral("no connection to Xvfb, or no session bus");
        return false;
    }
    // The wait is skipped when the launch itself fails, so the ten seconds are spent only on a
    // program that was started.
    if (!startQuietly(m_windowManager, QStringLiteral("openbox"), {}) ||
        !m_watcher->waitForWindowManager(readyTimeoutMs)) {
        error = QStringLiteral("openbox did not start");
        return false;
    }
    if (!startQuietly(m_tray, QStringLiteral("trayer"),
                      {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                       QStringLiteral("right"), QStringLiteral("--widthtype"),
                       QStringLiteral("request"), QStringLiteral("--height"),
                       QStringLiteral("24")}) ||
        !m_watcher->waitForTray(readyTimeoutMs)) {
        error = QStringLiteral("trayer did not start");
        return false;
    }
    return true;
}

QProcessEnvironment PrivateDesktop::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Taken over from the user's session, these would still name its Wayland display, session
    // manager, desktop and X authority file.
    for (const char* name : {"WAYLAND_DISPLAY", "SESSION_MANAGER", "XDG_CURRENT_DESKTOP",
                             "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "XAUTHORITY"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_server.display()));
    // Makes Qt programs use X11, so their windows are ones the watcher can find on this display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus->address());
    return environment;
}
