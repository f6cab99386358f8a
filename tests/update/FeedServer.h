#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 for the update tests. Each path gets the reply set for it
// (404 otherwise); every request head is kept so tests can count and read them.
class FeedServer : public QObject {
public:
    enum class Mode {
        reply,   // send the raw response, then close
        endless, // 200 with a body that never ends, as fast as the client reads
        trickle, // 200 with a body that never ends, one byte every 50 ms
        silent,  // accept and never answer
    };

    FeedServer();

    void serve(const QByteArray& path, Mode mode, const QByteArray& response = {});
    QUrl url(const QByteArray& path) const;

    const QList<QByteArray>& requests() const { return m_requests; }
    // Whether a client of an endless reply has hung up.
    bool endlessAbandoned() const { return m_endlessAbandoned; }

    // A complete response with Content-Length and Connection: close.
    static QByteArray response(int status, const QByteArray& body,
                               const QByteArray& extraHeaders = {});
    // The value of a header in a request head, matched without regard to case.
    static QByteArray header(const QByteArray& head, const QByteArray& name);

private:
    struct Route {
        Mode mode;
        QByteArray response;
    };

    void accept();
    void answer(QTcpSocket* socket, const QByteArray& head);

    QTcpServer m_server;
    QHash<QByteArray, Route> m_routes;
    QList<QByteArray> m_requests;
    bool m_endlessAbandoned = false;
};
