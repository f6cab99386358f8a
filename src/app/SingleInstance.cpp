#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int answerTimeoutMs = 2000;
// A Unix socket's path holds at most 107 bytes, and Qt needs a few more for the socket's
// temporary name while it sets the permissions.
constexpr qsizetype longestSocketPath = 100;

QString instanceName(const QString& runtimeFolder, const QString& settingsPath)
{
    // The path is cleaned before hashing, so "/a/./b" and "/a/b" name the same instance. Sixteen
    // hex digits keep the name short, as local socket paths have a small length limit.
    const QByteArray hash =
        QCryptographicHash::hash(QDir::cleanPath(settingsPath).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return QDir(runtimeFolder).filePath(QStringLiteral("kovani-") + QString::fromLatin1(hash));
}

// A folder of the user's own for sockets whose runtime folder has too long a path: made with
// user-only permissions, and used only while it is a real folder that is the user's alone.
QString shortSocketFolder(QString& failure)
{
    QString folder = QStringLiteral("/tmp/kovani-") + QString::number(::getuid());
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        failure = QStringLiteral("cannot make %1: %2")
                      .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
        failure = QStringLiteral("%1 is not a folder of this user's alone").arg(folder);
        return {};
    }
    return folder;
}

// The socket's path: in the runtime folder when it fits, else in the short folder.
QString socketPath(const QString& runtimeName, QString& failure)
{
    QString path = runtimeName + QStringLiteral(".socket");
    if (QFile::encodeName(path).size() <= longestSocketPath)
        return path;
    const QString folder = shortSocketFolder(failure);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + QFileInfo(path).fileName();
}

} // namespace

const QByteArray SingleInstance::openPanelRequest = QByteArrayLiteral("open-panel\n");

SingleInstance::SingleInstance(const QString& runtimeFolder, const QString& settingsPath,
                               QObject* parent)
    : QObject(parent)
    , m_socketName(socketPath(instanceName(runtimeFolder, settingsPath), m_failure))
    , m_lock(instanceName(runtimeFolder, settingsPath) + QStringLiteral(".lock"))
{
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

bool SingleInstance::claim()
{
    if (m_socketName.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(m_lock.fileName()).absolutePath());
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError)
            m_failure = QStringLiteral("cannot make the lock file %1").arg(m_lock.fileName());
        return false;
    }
    // The lock is ours, so a socket left behind is a dead instance's.
    QLocalServer::removeServer(m_socketName);
    if (m_server.listen(m_socketName))
        return true;
    m_failure = QStringLiteral("cannot listen on %1: %2").arg(m_socketName, m_server.errorString());
    return false;
}

bool SingleInstance::askToOpenPanel()
{
    if (!m_failure.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_socketName);
    if (!socket.waitForConnected(answerTimeoutMs)) {
        m_failure = QStringLiteral("another Kovani holds %1 but does not answer on %2")
                        .arg(m_lock.fileName(), m_socketName);
        return false;
    }
    socket.write(openPanelRequest);
    if (socket.waitForBytesWritten(answerTimeoutMs))
        return true;
    m_failure =
        QStringLiteral("the running Kovani did not take the request on %1").arg(m_socketName);
    return false;
}

// Only the one request is understood; anything else, or anything longer, is dropped.
void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            // Reading one byte beyond the request makes a longer message compare unequal instead
            // of passing on its prefix.
            const QByteArray received = socket->read(openPanelRequest.size() + 1);
            if (received == openPanelRequest)
                emit openPanelRequested();
            socket->disconnectFromServer();
        });
    }
}
