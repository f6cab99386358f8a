/*
 * Decides whether an aerial plays from the disk or from the network, and keeps the download and
 * the shared player out of each other's way. acquire() picks the source and stops the download
 * before streaming, share() counts the holders, and the last release() drops the player and calls
 * cache() to fetch a copy that is still missing. Whether a copy exists is asked of the disk each
 * time, not remembered. m_task goes with m_downloadingID, and m_player with m_playingID and
 * m_retain.
 */
#include "backgrounds/AerialPlayback.h"

#include "backgrounds/AerialCatalog.h"
#include "backgrounds/AerialDownload.h"
#include "backgrounds/LoopingPlayer.h"

#include <QFileInfo>
#include <QNetworkAccessManager>

#include <algorithm>

namespace {

bool isWebAddress(const QUrl& url)
{
    return url.isValid() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

} // namespace

AerialPlayback::AerialPlayback(const QString& dataFolder, const AerialCatalog& catalog,
                               QNetworkAccessManager& network, DelayedCalls& later,
                               std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent)
    , m_folder(dataFolder.isEmpty() ? QString() : dataFolder + QLatin1String("/Kovani/Aerials"))
    , m_catalog(catalog)
    , m_network(network)
    , m_later(later)
    , m_limit(limit)
{
    if (!m_folder.isEmpty())
        AerialDownload::removeStaleStaging(m_folder);
}

AerialPlayback::~AerialPlayback() = default;

QUrl AerialPlayback::fileURL(const QString& id) const
{
    if (m_folder.isEmpty() || !isSafeAerialId(id))
        return {};
    return QUrl::fromLocalFile(m_folder + QLatin1Char('/') + id + QLatin1String(".mov"));
}

QUrl AerialPlayback::cachedURL(const QString& id) const
{
    const QUrl url = fileURL(id);
    if (url.isEmpty())
        return {};
    // isFile() follows links, so a link has to be ruled out separately.
    const QFileInfo file(url.toLocalFile());
    return !file.isSymLink() && file.isFile() && file.size() > AerialDownload::smallestCompleteSize
               ? url
               : QUrl();
}

bool AerialPlayback::isReady(const QString& id) const
{
    return !cachedURL(id).isEmpty();
}

void AerialPlayback::cache(const AerialAsset& asset)
{
    const QUrl destination = fileURL(asset.id);
    if (destination.isEmpty() || !isWebAddress(asset.videoURL) || isReady(asset.id) ||
        m_downloadingID == asset.id)
        return;
    // The old download must be destroyed first; the assignment alone would start the new transfer
    // before ending the old one.
    m_task.reset();
    m_task = std::make_unique<AerialDownload>(m_network, asset.videoURL, destination.toLocalFile(),
                                              m_later, m_limit, m_byteLimit);
    // Connecting after the constructor misses nothing, because a download that fails at once still
    // reports on a later turn of the event loop.
    connect(m_task.get(), &AerialDownload::finished, this,
            [this, task = m_task.get()] { noteFinished(task); });
    setDownloadingID(asset.id);
}

void AerialPlayback::pauseDownload()
{
    m_task.reset();
    setDownloadingID(QString());
}

void AerialPlayback::noteFinished(AerialDownload* task)
{
    // Only the current task reports; a cancelled one is gone before it could.
    if (task != m_task.get())
        return;
    // The task is still emitting its signal here, so it may not be deleted on the spot. Emptying
    // m_task first also leaves room for a slot of the signals below to start another download.
    m_task.release()->deleteLater();
    setDownloadingID(QString());
    ++m_revision;
    emit revisionChanged();
}

void AerialPlayback::setDownloadingID(const QString& id)
{
    if (m_downloadingID == id)
        return;
    m_downloadingID = id;
    emit downloadingIDChanged();
}

LoopingPlayer* AerialPlayback::acquire(const QString& id)
{
    const QUrl cached = cachedURL(id);
    QUrl source = cached;
    if (source.isEmpty()) {
        if (const std::optional<AerialAsset> asset = m_catalog.item(id);
            asset && isWebAddress(asset->videoURL))
            source = asset->videoURL;
    }
    if (source.isEmpty())
        return nullptr;
    if (cached.isEmpty())
        pauseDownload(); // the video is about to stream: never both at once
    return share(id, source, !cached.isEmpty());
}

LoopingPlayer* AerialPlayback::acquireFile(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isAbsolute() || !file.isFile())
        return nullptr;
    return share(path, QUrl::fromLocalFile(path), true);
}

LoopingPlayer* AerialPlayback::share(const QString& id, const QUrl& source, bool local)
{
    // A further view of the same id joins the running player, even if `source` has changed since
    // it was made.
    if (m_player && m_playingID == id) {
        ++m_retain;
        return m_player.get();
    }
    m_player.reset();
    m_player = std::make_unique<LoopingPlayer>(source, local ? LoopingPlayer::Start::atOnce
                                                             : LoopingPlayer::Start::whenBuffered);
    m_playingID = id;
    // The count starts over for the new id. With A held twice, acquiring B gives 1, and a late
    // release() of A no longer matches m_playingID and changes nothing.
    m_retain = 1;
    return m_player.get();
}

void AerialPlayback::release(const QString& id)
{
    if (m_playingID.isEmpty() || m_playingID != id)
        return;
    m_retain = std::max(0, m_retain - 1);
    if (m_retain > 0)
        return;
    m_player.reset();
    m_playingID.clear();
    // A file the user chose is released by its path, which the catalog does not know, so no
    // download follows.
    if (const std::optional<AerialAsset> asset = m_catalog.item(id))
        cache(*asset);
}
