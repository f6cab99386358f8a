#pragma once

#include "backgrounds/AerialAsset.h"
#include "backgrounds/AerialDownload.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

class AerialCatalog;
class DelayedCalls;
class LoopingPlayer;
class QNetworkAccessManager;

// The aerial cache and the one player that every screen's rest background shares.
//
// A chosen aerial is downloaded, one at a time, to "Kovani/Aerials/<id>.mov" in the user's data
// folder. Until the copy is complete a rest streams the video from its remote address and the
// download stops for the length of the rest; the last view to let the player go starts it again.
class AerialPlayback : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged FINAL)
    Q_PROPERTY(QString downloadingID READ downloadingID NOTIFY downloadingIDChanged FINAL)

public:
    static constexpr std::chrono::seconds transferLimit{1800};

    // `dataFolder` is the user's data folder; without one nothing is cached or downloaded. The
    // transfer limit is waited for through `later`. Staging files that an interrupted download
    // left in the folder are removed.
    AerialPlayback(const QString& dataFolder, const AerialCatalog& catalog,
                   QNetworkAccessManager& network, DelayedCalls& later,
                   std::chrono::milliseconds limit = transferLimit, QObject* parent = nullptr);
    ~AerialPlayback() override;

    // Rises by one whenever a download ends, whether or not it left a copy.
    int revision() const { return m_revision; }
    // The aerial being downloaded now, or empty.
    QString downloadingID() const { return m_downloadingID; }

    // Where the copy of the aerial lives; empty for an id that cannot name a file there, or
    // without a data folder.
    QUrl fileURL(const QString& id) const;
    // That location when a complete copy is there (a regular file, never a link).
    QUrl cachedURL(const QString& id) const;
    Q_INVOKABLE bool isReady(const QString& id) const;

    // The most bytes one download may keep.
    void setByteLimit(qint64 bytes) { m_byteLimit = bytes; }

    // Downloads the aerial unless it is cached or already downloading; a download of another
    // aerial is cancelled first.
    void cache(const AerialAsset& asset);
    // Cancels the download; the next cache() starts over.
    void pauseDownload();

    // The shared player for the aerial (the local copy, else its remote address), or null when
    // there is neither. Every acquire is matched by one release() of the same id.
    LoopingPlayer* acquire(const QString& id);
    // The same shared player for a video file the user chose (an absolute path, which no aerial
    // id is), or null when it is no longer a regular file. Released by release() of the path.
    LoopingPlayer* acquireFile(const QString& path);
    void release(const QString& id);

    QString playingID() const { return m_playingID; }
    int retain() const { return m_retain; }

signals:
    void revisionChanged();
    void downloadingIDChanged();

private:
    void noteFinished(AerialDownload* task);
    void setDownloadingID(const QString& id);
    LoopingPlayer* share(const QString& id, const QUrl& source, bool local);

    QString m_folder;
    const AerialCatalog& m_catalog;
    QNetworkAccessManager& m_network;
    DelayedCalls& m_later;
    std::chrono::milliseconds m_limit;
    qint64 m_byteLimit = AerialDownload::largestCopy;

    int m_revision = 0;
    QString m_downloadingID;
    std::unique_ptr<AerialDownload> m_task;
    std::unique_ptr<LoopingPlayer> m_player;
    QString m_playingID;
    int m_retain = 0;
};
