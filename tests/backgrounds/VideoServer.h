#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// An HTTP server on 127.0.0.1 that serves video bodies: a given number of made-up bytes or a real
// clip, fast or slowly, optionally hanging up part-way; an open-ended range ("bytes=N-") is
// honoured, as a streaming player asks for one. It records every request and which transfers
// the client abandoned.
class VideoServer : public QObject {
public:
    struct Body {
        qint64 size = 0;
        int status = 200;
        qint64 hangUpAfter = -1; // close the connection after this many body bytes
        int bytesPerTick = 0;    // 0: as fast as the client reads; else this many every 20 ms
        QByteArray content = {}; // when set, these bytes instead of `size` made-up ones
        QByteArray type = "video/quicktime"; // the Content-Type, none when empty
        bool announced = true;               // whether a Content-Length is sent
    };

    // Byte `at` of a made-up body: a QuickTime box header every 251 bytes, so a test can tell a
    // copy was written whole and in order, and the cache takes it for a video.
    static char patternByte(qint64 at);

    VideoServer();

    void serve(const QByteArray& path, const Body& body);
    QUrl url(const QByteArray& path) const;

    // Requests for the path from our own downloads, not from the media player's streaming.
    int downloadRequests(const QByteArray& path) const;
    QList<QByteArray> requestHeads(const QByteArray& path) const { return m_heads.value(path); }
    // Transfers of the path that the client closed before the whole body was sent.
    int abandoned(const QByteArray& path) const { return m_abandoned.value(path); }
    // Transfers of the path that were sent to the end.
    int completed(const QByteArray& path) const { return m_completed.value(path); }

private:
    struct Transfer;

    void accept(QTcpSocket* socket);
    void begin(QTcpSocket* socket, const QByteArray& head);
    void pump(const std::shared_ptr<Transfer>& transfer, qint64 budget);

    QHash<QByteArray, Body> m_bodies;
    QHash<QByteArray, QList<QByteArray>> m_heads;
    QHash<QByteArray, int> m_abandoned;
    QHash<QByteArray, int> m_completed;
    // Last, so its sockets go first: they still count into the tables above as they close.
    QTcpServer m_server;
};
