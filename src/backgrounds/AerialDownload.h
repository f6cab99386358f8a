#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>

class DelayedCalls;
class QNetworkAccessManager;
class QNetworkReply;

// One transfer of an aerial video into the cache folder. The body is written as it arrives to a
// staging file of a fresh name ending in ".partial", created exclusively so that nothing put in
// its way is ever written through; only a small read buffer is held in memory. A complete
// transfer of more than the smallest complete size that starts as a video container does is
// renamed onto the destination in one step. Whatever fails (the network, the server, a reply of
// text, more bytes than announced or allowed, the disk, the time limit) leaves neither file.
class AerialDownload : public QObject {
    Q_OBJECT

public:
    // A copy must be larger than this to count as complete.
    static constexpr qint64 smallestCompleteSize = 1'000'000;
    // The system's largest aerials are about 1.5 GB.
    static constexpr qint64 largestCopy = qint64(3) * 1024 * 1024 * 1024;

    // Starts the transfer at once. `limit` bounds the whole transfer, not just a silence; it is
    // waited for through `later`. `byteLimit` bounds the bytes kept, whatever the server
    // announces.
    AerialDownload(QNetworkAccessManager& network, const QUrl& source, const QString& destination,
                   DelayedCalls& later, std::chrono::milliseconds limit,
                   qint64 byteLimit = largestCopy, QObject* parent = nullptr);
    // Abandons a running transfer and removes its staging file.
    ~AerialDownload() override;

    // Removes the staging files that an interrupted process left in the folder.
    static void removeStaleStaging(const QString& folder);
    // Whether the first bytes of a file are those of a QuickTime or MPEG-4 video.
    static bool startsLikeVideo(QByteArrayView head);

signals:
    // Emitted once, on a later turn of the event loop, whether or not a copy was put in place.
    void finished();

private:
    void checkHeaders();
    void writeArrived();
    void complete();
    void giveUp();
    void discardStaging();

    QString m_destination;
    qint64 m_byteLimit;
    qint64 m_received = 0;
    QByteArray m_head;
    bool m_refused = false;
    QString m_stagingPath;
    QFile m_staging;
    QPointer<QNetworkReply> m_reply;
};
