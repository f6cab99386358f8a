#pragma once

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>

class DelayedCalls;
class QNetworkAccessManager;
class QNetworkReply;

// One transfer of an aerial video into the cache folder. The body is written to
// "<destination>.partial" as it arrives, so only a small read buffer is ever held in memory; a
// complete transfer of more than the smallest complete size is renamed onto the destination in one
// step. Whatever fails (the network, the server, the disk, the time limit) leaves neither file.
class AerialDownload : public QObject {
    Q_OBJECT

public:
    // A copy must be larger than this to count as complete.
    static constexpr qint64 smallestCompleteSize = 1'000'000;

    // Starts the transfer at once. `limit` bounds the whole transfer, not just a silence; it is
    // waited for through `later`.
    AerialDownload(QNetworkAccessManager& network, const QUrl& source, const QString& destination,
                   DelayedCalls& later, std::chrono::milliseconds limit, QObject* parent = nullptr);
    // Abandons a running transfer and removes its staging file.
    ~AerialDownload() override;

    static QString stagingPath(const QString& destination);

signals:
    // Emitted once, on a later turn of the event loop, whether or not a copy was put in place.
    void finished();

private:
    void writeArrived();
    void complete();
    void giveUp();
    void discardStaging();

    QString m_destination;
    QFile m_staging;
    QPointer<QNetworkReply> m_reply;
};
