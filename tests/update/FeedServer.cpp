/*
 * Answers HTTP requests on a loopback port with whatever serve() set for their path, so update
 * code can meet good, broken, slow and endless replies. accept() collects a connection's bytes
 * until a blank line ends the request head, and answer() records the head, looks up the route and
 * replies in its mode. It all runs on signals, so nothing is answered until the test's event loop
 * runs.
 */
#include "update/FeedServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Without a Content-Length the client must read until the connection closes. The text stops inside
// a JSON string, so the digits sent later belong to an unfinished version.
const QByteArray endlessHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                               "Connection: close\r\n\r\n{\"version\": \"";

// Keeps the socket's queue topped up, so the body never ends.
void pour(QTcpSocket* socket)
{
    constexpr int chunk = 16 * 1024;
    // Refilling only below one chunk keeps the queue under 32 KiB however slowly the client reads.
    if (socket->bytesToWrite() < chunk)
        socket->write(QByteArray(chunk, '9'));
}

void drip(QTcpSocket* socket)
{
    // A child of the socket, so the drip ends when the socket is deleted.
    auto* timer = new QTimer(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write("9"); });
    timer->start(50);
}

} // namespace

FeedServer::FeedServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &FeedServer::accept);
    // No port is given: the system picks a free one, which url() reads back.
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("the feed server cannot listen on 127.0.0.1");
}

void FeedServer::serve(const QByteArray& path, Mode mode, const QByteArray& response)
{
    // Replaces an earlier route, so a test can change the reply between two checks.
    m_routes.insert(path, {mode, response});
}

QUrl FeedServer::url(const QByteArray& path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_server.serverPort());
    url.setPath(QString::fromLatin1(path));
    return url;
}

QByteArray FeedServer::response(int status, const QByteArray& body, const QByteArray& extraHeaders)
{
    // Each extra header must bring its own line end, because the one added after them closes the
    // head.
    return "HTTP/1.1 " + QByteArray::number(status) +
           " Test\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

QByteArray FeedServer::header(const QByteArray& head, const QByteArray& name)
{
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

void FeedServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            // A head can arrive in several pieces; they are kept until its closing blank line is
            // in.
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer->left(end);
            buffer->clear();
            answer(socket, head);
        });
    }
}

void FeedServer::answer(QTcpSocket* socket, const QByteArray& head)
{
    m_requests.append(head);
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray path = requestLine.value(1);
    const Route route = m_routes.value(path, {Mode::reply, response(404, "not here")});
    switch (route.mode) {
    case Mode::reply:
        socket->write(route.response);
        // Closes only after the queued response has been written.
        socket->disconnectFromHost();
        break;
    case Mode::endless:
        socket->write(endlessHead);
        // The head's own bytesWritten signal sets off the first pour().
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket] { pour(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this] { m_endlessAbandoned = true; });
        break;
    case Mode::trickle:
        socket->write(endlessHead);
        drip(socket);
        break;
    case Mode::silent:
        break;
    }
}
