/*
 * Answers one HTTP request per connection from a table of bodies, with chosen speed, size and
 * failure. A connection passes from accept, which gathers the request head, to begin, which writes
 * the response head and chooses what drives pump: a timer for paced bodies, the socket's own
 * bytesWritten for the others. One Transfer per connection is shared by those callbacks, and its
 * closing flag decides whether a disconnect counts as abandoned. The work hangs on signals, so an
 * event loop has to run before bytes move.
 */
#include "VideoServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

struct VideoServer::Transfer {
    QTcpSocket* socket = nullptr;
    QByteArray path;
    Body body;
    // A position in the body, not a count of bytes written: a range reply starts it at the first
    // byte asked for.
    qint64 sent = 0;
    bool closing = false; // the server has sent all it meant to
};

namespace {

constexpr qint64 chunkSize = 64 * 1024LL;
constexpr qint64 queuedLimit = 256 * 1024LL;
constexpr int patternLength = 251;

const QByteArray& pattern()
{
    static const QByteArray bytes = [] {
        // One extra period lets a full chunk start at any phase: from offset 250, 65,536 bytes end
        // at 65,786, within the 65,787 held.
        QByteArray made(chunkSize + patternLength, Qt::Uninitialized);
        for (qint64 i = 0; i < made.size(); ++i)
            made[i] = VideoServer::patternByte(i);
        return made;
    }();
    return bytes;
}

QByteArray statusLine(int status)
{
    return "HTTP/1.1 " + QByteArray::number(status) + (status < 400 ? " OK" : " Failed");
}

// The first byte of an open-ended range request, or 0.
qint64 rangeStart(const QByteArray& head)
{
    const QByteArray lower = head.toLower();
    const qsizetype at = lower.indexOf("range: bytes=");
    if (at < 0)
        return 0;
    // Skips the 13 characters of the searched text: "bytes=500-" gives 500, and text that is no
    // number gives 0, the whole body.
    const QByteArray from = lower.mid(at + 13).split('-').value(0);
    return from.toLongLong();
}

} // namespace

char VideoServer::patternByte(qint64 at)
{
    // The explicit length keeps the leading NUL bytes, at which a plain C string would end.
    static const QByteArray boxHeader("\0\0\0\x08wide", 8);
    // 251 does not divide the 64 KiB chunk (25 remain), so a lost or repeated chunk shows as a
    // shifted pattern.
    const int i = int(at % patternLength);
    return i < boxHeader.size() ? boxHeader[i] : char(i);
}

VideoServer::VideoServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            accept(socket);
    });
    // Without a port the system picks a free one, which url() reads back.
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("the video server cannot listen on 127.0.0.1");
}

void VideoServer::serve(const QByteArray& path, const Body& body)
{
    m_bodies.insert(path, body);
}

QUrl VideoServer::url(const QByteArray& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) +
                QString::fromLatin1(path));
}

int VideoServer::downloadRequests(const QByteArray& path) const
{
    int count = 0;
    for (const QByteArray& head : m_heads.value(path))
        count += head.contains("GStreamer") ? 0 : 1;
    return count;
}

void VideoServer::accept(QTcpSocket* socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto head = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head] {
        head->append(socket->readAll());
        if (head->contains("\r\n\r\n")) {
            // Stops later data from beginning a second response; it also drops the deleteLater
            // connection, which is therefore made again.
            socket->disconnect(socket);
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            begin(socket, *head);
        }
    });
}

void VideoServer::begin(QTcpSocket* socket, const QByteArray& head)
{
    const QByteArray path = head.mid(head.indexOf(' ') + 1).split(' ').value(0);
    m_heads[path].append(head);
    auto transfer = std::make_shared<Transfer>();
    transfer->socket = socket;
    transfer->path = path;
    transfer->body = m_bodies.value(path, Body{0, 404});
    Body& body = transfer->body;
    if (!body.content.isEmpty())
        body.size = body.content.size();
    QByteArray headers = "Accept-Ranges: bytes\r\n";
    if (!body.type.isEmpty())
        headers += "Content-Type: " + body.type + "\r\n";
    const qint64 start = body.status == 200 ? std::min(rangeStart(head), body.size) : 0;
    if (start > 0) {
        body.status = 206;
        headers += "Content-Range: bytes " + QByteArray::number(start) + '-' +
                   QByteArray::number(body.size - 1) + '/' + QByteArray::number(body.size) + "\r\n";
    }
    transfer->sent = start;
    // Without a length, the client learns the end of the body only from the closing connection.
    if (body.announced)
        headers += "Content-Length: " + QByteArray::number(body.size - start) + "\r\n";
    socket->write(statusLine(body.status) + "\r\n" + headers + "Connection: close\r\n\r\n");
    connect(socket, &QTcpSocket::disconnected, this, [this, transfer] {
        if (!transfer->closing)
            ++m_abandoned[transfer->path];
    });
    if (transfer->body.bytesPerTick > 0) {
        // Owned by the socket, so the ticks end with the connection.
        auto* ticks = new QTimer(socket);
        connect(ticks, &QTimer::timeout, socket,
                [this, transfer] { pump(transfer, transfer->body.bytesPerTick); });
        ticks->start(20);
    } else {
        connect(socket, &QTcpSocket::bytesWritten, socket,
                [this, transfer] { pump(transfer, queuedLimit); });
        pump(transfer, queuedLimit);
    }
}

void VideoServer::pump(const std::shared_ptr<Transfer>& transfer, qint64 budget)
{
    QTcpSocket* socket = transfer->socket;
    const Body& body = transfer->body;
    const qint64 end = body.hangUpAfter >= 0 ? std::min(body.hangUpAfter, body.size) : body.size;
    // The queue limit keeps a huge body out of memory: the rest waits for the client to read.
    while (transfer->sent < end && budget > 0 && socket->bytesToWrite() < queuedLimit) {
        const qint64 length = std::min({chunkSize, end - transfer->sent, budget});
        socket->write(body.content.isEmpty()
                          ? pattern().constData() + transfer->sent % patternLength
                          : body.content.constData() + transfer->sent,
                      length);
        transfer->sent += length;
        budget -= length;
    }
    // Bytes still queued keep triggering pump after the last write; closing stops them from
    // counting the transfer twice.
    if (transfer->sent < end || transfer->closing)
        return;
    transfer->closing = true;
    // A planned hang-up ends before body.size, so it counts as neither completed nor abandoned.
    if (transfer->sent == body.size)
        ++m_completed[transfer->path];
    socket->disconnectFromHost();
}
