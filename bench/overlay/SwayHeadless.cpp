/*
 * Starts a headless sway in a temporary folder and collects the environment its clients need.
 * start() prepares the folders, launches sway, waits for its control socket, and then has sway run
 * a command that writes its own environment to a file, from which the two displays are read. The
 * client environment is complete only after start() has returned true, and xwaylandPid() relies on
 * the display found there. When run as root, sway and swaymsg are started as nobody through
 * asUser().
 */
#include "SwayHeadless.h"

#include "ToolRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

// Polls until found() holds or the time is up.
template <typename Found>
bool waitFor(int milliseconds, Found found)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so it is tried at least once, and the call can
    // overrun its limit by one pause or one slow test.
    while (!found()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QThread::msleep(100);
    }
    return true;
}

} // namespace

SwayHeadless::~SwayHeadless()
{
    if (m_sway.state() == QProcess::NotRunning)
        return;
    // Asks first and kills only after five seconds, so sway can end its session in order. Waiting
    // here also means the process has ended before the temporary folder is removed.
    m_sway.terminate();
    if (!m_sway.waitForFinished(5000)) {
        m_sway.kill();
        m_sway.waitForFinished(2000);
    }
}

QStringList SwayHeadless::asUser(const QStringList& command)
{
    if (geteuid() != 0)
        return command;
    // setpriv replaces itself with the command, so the process ID that QProcess knows is the
    // command's own. The death signal ends the command if the benchmark dies without running its
    // destructors.
    return QStringList{QStringLiteral("setpriv"),
                       QStringLiteral("--reuid=%1").arg(nobody),
                       QStringLiteral("--regid=%1").arg(nobody),
                       QStringLiteral("--clear-groups"),
                       QStringLiteral("--pdeathsig"),
                       QStringLiteral("KILL"),
                       QStringLiteral("--")} +
           command;
}

QString SwayHeadless::giveToUser(const QString& path)
{
    if (geteuid() == 0 && chown(path.toLocal8Bit().constData(), nobody, nobody) != 0)
        return QStringLiteral("cannot give %1 to nobody").arg(path);
    return {};
}

bool SwayHeadless::start(QString& error)
{
    if (!m_folder.isValid()) {
        error = QStringLiteral("no temporary folder for sway");
        return false;
    }
    // QTemporaryDir makes its folder for the owner alone, but nobody has to pass through it to
    // reach the configuration, the runtime folder and the home.
    QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                               QFileDevice::ExeGroup);
    const QString runtime = m_folder.filePath(QStringLiteral("runtime"));
    const QString home = m_folder.filePath(QStringLiteral("home"));
    QDir().mkpath(runtime);
    QDir().mkpath(home);
    // A runtime folder is expected to be open to its owner only.
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString config = m_folder.filePath(QStringLiteral("sway.conf"));
    writeFile(config, "output HEADLESS-1 resolution 1920x1080 position 0 0\n"
                      "output HEADLESS-2 resolution 1920x1080 position 1920 0\n"
                      "xwayland enable\n");
    // When run as root, both folders were made by root, and sway could not create its sockets or
    // the environment dump in them.
    for (const QString& path : {runtime, home}) {
        if (error = giveToUser(path); !error.isEmpty())
            return false;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removes what ties a program to the surrounding desktop session, so that neither sway nor its
    // clients connect to that one or use its settings.
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "DBUS_SESSION_BUS_ADDRESS", "XDG_CONFIG_HOME",
          "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    // Copied before the WLR settings are added, since those are meant for the compositor and not
    // for its clients.
    m_client = environment;
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_HEADLESS_OUTPUTS"), QStringLiteral("2"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    m_sway.setProcessEnvironment(environment);
    m_sway.setProcessChannelMode(QProcess::MergedChannels);
    m_sway.setStandardOutputFile(m_folder.filePath(QStringLiteral("sway.log")));
    const QStringList command = asUser({QStringLiteral("sway"), QStringLiteral("-D"),
                                        QStringLiteral("noscanout"), QStringLiteral("-c"), config});
    m_sway.start(command.first(), command.mid(1));
    QString socket;
    // Also stops when sway has exited, so a failed start is reported at once and not after ten
    // seconds.
    const bool started = waitFor(10000, [&] {
        // Sockets are listed only with the System filter; a listing of plain files would leave
        // them out.
        const QStringList found =
            QDir(runtime).entryList({QStringLiteral("sway-ipc.*")}, QDir::System);
        socket = found.value(0);
        return !socket.isEmpty() || m_sway.state() == QProcess::NotRunning;
    });
    if (!started || socket.isEmpty()) {
        m_folder.setAutoRemove(false);
        error = QStringLiteral("sway did not start (log: %1)")
                    .arg(m_folder.filePath(QStringLiteral("sway.log")));
        return false;
    }
    // swaymsg() runs with this environment and finds the compositor through this variable, so it
    // has to be set before the first call below.
    m_client.insert(QStringLiteral("SWAYSOCK"), runtime + QLatin1Char('/') + socket);
    m_client.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("sway"));
    // Kovani's own choice where a Wayland session has XWayland.
    m_client.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    // A program sway starts has the session's displays once XWayland is set up.
    const QString dump = home + QStringLiteral("/session.env");
    for (int attempt = 0; attempt < 15; ++attempt) {
        // The dump is written under another name and then renamed, so the polling below sees
        // either no file or a whole one.
        if (!swaymsg({QStringLiteral("exec"),
                      QStringLiteral("env > %1.part && mv %1.part %1").arg(dump)},
                     error))
            return false;
        QProcessEnvironment session;
        waitFor(2000, [&] {
            for (const QByteArray& line : readAll(dump).split('\n')) {
                // Splits at the first equals sign only, since a value may contain more of them:
                // A=b=c gives the name A and the value b=c.
                const qsizetype at = line.indexOf('=');
                if (at > 0)
                    session.insert(QString::fromLocal8Bit(line.left(at)),
                                   QString::fromLocal8Bit(line.mid(at + 1)));
            }
            return session.contains(QStringLiteral("WAYLAND_DISPLAY")) &&
                   session.contains(QStringLiteral("DISPLAY"));
        });
        if (session.contains(QStringLiteral("DISPLAY"))) {
            m_display = session.value(QStringLiteral("DISPLAY"));
            m_client.insert(QStringLiteral("DISPLAY"), m_display);
            m_client.insert(QStringLiteral("WAYLAND_DISPLAY"),
                            session.value(QStringLiteral("WAYLAND_DISPLAY")));
            return true;
        }
        // The old dump has to go, or the next attempt would read it again before sway has written
        // a new one. With up to two seconds each, 15 attempts take about half a minute.
        QFile::remove(dump);
    }
    error = QStringLiteral("sway gave its programs no X display");
    return false;
}

bool SwayHeadless::swaymsg(const QStringList& arguments, QString& error)
{
    return runTool(asUser(QStringList{QStringLiteral("swaymsg")} + arguments), m_client, error);
}

qint64 SwayHeadless::xwaylandPid() const
{
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || readAll(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed() != "Xwayland")
            continue;
        // The arguments are separated by null bytes. Several Xwayland processes may be running,
        // and the one started with this session's display, such as :1, among its arguments is the
        // right one.
        const QList<QByteArray> arguments =
            readAll(QStringLiteral("/proc/%1/cmdline").arg(pid)).split('\0');
        if (arguments.contains(m_display.toLocal8Bit()))
            return pid;
    }
    return 0;
}
