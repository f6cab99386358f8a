/*
 * Lets one process per settings path hold a lock file and serve a local socket, both named from a
 * hash of that path. claim() takes the lock first and listens second. A process that fails to get
 * the lock can call askToOpenPanel(), whose one-line message accept() in the holder turns into the
 * openPanelRequested signal.
 */
#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace {

constexpr int answerTimeoutMs = 2000;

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

} // namespace

const QByteArray SingleInstance::openPanelRequest = QByteArrayLiteral("open-panel\n");

SingleInstance::SingleInstance(const QString& runtimeFolder, const QString& settingsPath,
                               QObject* parent)
    : QObject(parent)
    , m_socketName(instanceName(runtimeFolder, settingsPath) + QStringLiteral(".socket"))
    , m_lock(instanceName(runtimeFolder, settingsPath) + QStringLiteral(".lock"))
{
    // With zero, age alone does not make a lock stale; under Qt's default of 30 seconds a
    // long-running holder could lose it.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

bool SingleInstance::claim()
{
    QDir().mkpath(QFileInfo(m_socketName).absolutePath());
    if (!m_lock.tryLock(0))
        return false;
    // The lock is ours, so a socket left behind is a dead instance's.
    QLocalServer::removeServer(m_socketName);
    return m_server.listen(m_socketName);
}

bool SingleInstance::askToOpenPanel()
{
    QLocalSocket socket;
    socket.connectToServer(m_socketName);
    if (!socket.waitForConnected(answerTimeoutMs))
        return false;
    socket.write(openPanelRequest);
    return socket.waitForBytesWritten(answerTimeoutMs);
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
