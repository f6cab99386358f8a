/*
 * Builds a PipeWire session apart from the user's: it looks for the tools, makes a runtime folder,
 * points its children and this process at it, and starts the daemons in order. A constructor
 * cannot return an error, so a step that fails leaves a text in m_missingTool or m_failure and
 * ends the set-up there; callers ask for both before they use the session. The children, daemons
 * and tools alike, get m_environment and so meet on the same sockets and bus.
 */
#include "platform/activity/PrivatePipeWire.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

PrivatePipeWire::PrivatePipeWire(Pulse pulse)
    : m_environment(QProcessEnvironment::systemEnvironment())
{
    // Stops at the first tool not found, so the message names one at most. The PulseAudio server
    // is required even when the test did not ask for it.
    for (const char* tool : {"pipewire", "wireplumber", "pipewire-pulse", "pw-cli", "pw-record"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            m_missingTool = QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
            return;
        }
    }
    if (!m_dir.isValid() || !m_bus.isRunning()) {
        m_failure = QStringLiteral("no private folder or bus");
        return;
    }
    const QString runtime = m_dir.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    // A runtime folder is meant to be open to its owner alone, and mkpath() leaves the permissions
    // to the umask.
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // Folders of their own for state and configuration keep the user's settings and remembered
    // choices out of the session.
    m_environment.insert(QStringLiteral("XDG_STATE_HOME"), m_dir.filePath(QStringLiteral("state")));
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                         m_dir.filePath(QStringLiteral("config")));
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    m_environment.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), runtime);
    // Inherited from the user's session, either variable would lead the children to another
    // server. Without them they look in the runtime folder set above.
    m_environment.remove(QStringLiteral("PIPEWIRE_REMOTE"));
    m_environment.remove(QStringLiteral("PULSE_SERVER"));
    const QString pulseSocket = runtime + QStringLiteral("/pulse/native");
    // This process's clients: PipeWire looks in its runtime folder, libpulse at the server.
    qputenv("PIPEWIRE_RUNTIME_DIR", runtime.toUtf8());
    qputenv("PULSE_SERVER", ("unix:" + pulseSocket).toUtf8());

    // No text is set here because startDaemon() has already stored which program failed and how.
    if (!startPipeWire())
        return;
    if (!addMicrophone()) {
        m_failure = QStringLiteral("the microphone could not be added");
        return;
    }
    if (pulse == Pulse::with &&
        !startDaemon(m_pulse, QStringLiteral("pipewire-pulse"), pulseSocket))
        return;
}

// WirePlumber is a client of the daemon, so it starts only after the daemon's socket exists. It
// gets an empty socket path, as there is none to wait for, and only its start is checked.
bool PrivatePipeWire::startPipeWire()
{
    const QString socket =
        m_environment.value(QStringLiteral("XDG_RUNTIME_DIR")) + QStringLiteral("/pipewire-0");
    return startDaemon(m_pipewire, QStringLiteral("pipewire"), socket) &&
           startDaemon(m_wireplumber, QStringLiteral("wireplumber"), {});
}

bool PrivatePipeWire::startDaemon(ChildProcess& daemon, const QString& program,
                                  const QString& socket)
{
    daemon.process().setProcessEnvironment(m_environment);
    daemon.process().setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!daemon.start(program, {})) {
        m_failure = program + QStringLiteral(" did not start");
        return false;
    }
    // A started process may not be listening yet; the socket's appearance tells that it is. The
    // wait keeps the event loop turning and gives up after 10 seconds.
    if (!socket.isEmpty() && !QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 10000)) {
        m_failure = program + QStringLiteral(" made no socket");
        return false;
    }
    return true;
}

bool PrivatePipeWire::run(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(m_environment);
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(program, arguments);
    // waitForFinished() fails for a tool that never started or takes over 10 seconds, the exit
    // status tells a crash, and the exit code tells an error the tool reported itself.
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

// Gives the caller ownership of the running process, or null when it did not start. The
// environment is set before the start, since a running process would not pick it up.
std::unique_ptr<ChildProcess> PrivatePipeWire::start(const QString& program,
                                                     const QStringList& arguments)
{
    auto tool = std::make_unique<ChildProcess>();
    tool->process().setProcessEnvironment(m_environment);
    tool->process().setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!tool->start(program, arguments))
        return nullptr;
    return tool;
}

// The lingering flag keeps the node alive after pw-cli, the client that created it, has exited;
// run() waits for just that exit.
bool PrivatePipeWire::addMicrophone()
{
    // WirePlumber sets up the ports of a virtual source; those of a plain Audio/Source would
    // stay unconfigured and hold back its linking of every stream.
    return run(QStringLiteral("pw-cli"),
               {QStringLiteral("create-node"), QStringLiteral("adapter"),
                QStringLiteral("{ factory.name=support.null-audio-sink node.name=microphone "
                               "media.class=Audio/Source/Virtual audio.position=[ MONO ] "
                               "object.linger=true }")});
}

void PrivatePipeWire::stopDaemon()
{
    // The session manager goes first, while its daemon is still there. Each gets up to 5 seconds
    // to end after being asked. The PulseAudio server is not touched.
    for (ChildProcess* daemon : {&m_wireplumber, &m_pipewire}) {
        daemon->process().terminate();
        daemon->process().waitForFinished(5000);
    }
}

bool PrivatePipeWire::restartDaemon()
{
    // The microphone lived in the daemon that ended, so it has to be created anew, and only once
    // the new daemon and session manager are up.
    return startPipeWire() && addMicrophone();
}
