#pragma once

#include "AerialFixtures.h"
#include "VideoServer.h"
#include "backgrounds/Backgrounds.h"
#include "support/ManualCalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <chrono>
#include <memory>

// The backgrounds over temp folders: an aerial cache over a data folder, a video server on
// 127.0.0.1 and a catalog of the given aerials, each at a path of that server. The transfer
// limit runs on the rig's own time.
struct PlaybackRig {
    using Aerials = QList<std::pair<QString, QByteArray>>; // id, path on the server
    enum class DataFolder { present, missing };

    explicit PlaybackRig(const Aerials& aerials = {},
                         std::chrono::milliseconds limit = AerialPlayback::transferLimit,
                         DataFolder folder = DataFolder::present)
        : backgrounds({folder == DataFolder::present ? data.path() : QString(), horizonPath()},
                      network, later, limit)
    {
        writeCatalog(aerials);
        readAerials();
    }

    void writeCatalog(const Aerials& aerials) const
    {
        using namespace AerialFixtures;
        QJsonArray entries;
        for (const auto& [id, path] : aerials)
            entries.append(asset(id, id, 0, {QStringLiteral("S")}, server.url(path).toString()));
        writeManifest(manifestFolder(home.path()),
                      manifest(entries, {category(landscapeId, {subcategory("S", "S", 0)})}));
    }
    // Reads the store in the home folder now, as the application does at start.
    void readAerials()
    {
        backgrounds.setAerials(AerialCatalog({home.path(), home.path() + QLatin1String("/data")}));
    }
    // Where the wallpaper list looks for the Horizon picture; nothing is there unless a test
    // puts it there.
    QString horizonPath() const { return home.filePath(QStringLiteral("Sonoma Horizon.heic")); }

    // Serves a body of a few megabytes that takes seconds to arrive, for the aerial.
    AerialAsset serveSlowly(const QString& id, const QByteArray& path)
    {
        server.serve(path, {3'000'000, 200, -1, 16 * 1024});
        return {id, id, server.url(path)};
    }
    // Starts such a download and waits until the server has its request (the tests count the
    // requests themselves).
    AerialAsset startSlowDownload(const QString& id, const QByteArray& path)
    {
        AerialAsset asset = serveSlowly(id, path);
        playback.cache(asset);
        static_cast<void>(QTest::qWaitFor([&] { return server.downloadRequests(path) > 0; }));
        return asset;
    }

    // Sends one more request through the cache's network and waits for its answer: what the
    // cache sent or dropped before has reached the server by then, so a test shows that nothing
    // further happened without waiting on the clock.
    void settle()
    {
        const QByteArray path = "/settle" + QByteArray::number(++settled);
        server.serve(path, {1});
        const std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.url(path))));
        QTRY_VERIFY(reply->isFinished());
    }

    QString cacheFolder() const { return data.path() + QLatin1String("/Kovani/Aerials"); }
    QString copyPath(const QString& id) const
    {
        return cacheFolder() + QLatin1Char('/') + id + QLatin1String(".mov");
    }
    // Every name in the cache folder.
    QStringList cacheFiles() const
    {
        return QDir(cacheFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // The bytes in the staging files of running downloads.
    qint64 stagingSize() const
    {
        qint64 size = 0;
        for (const QFileInfo& file :
             QDir(cacheFolder()).entryInfoList({QStringLiteral("*.partial")}, QDir::Files))
            size += file.size();
        return size;
    }
    // Puts a file of that size at the aerial's cache location.
    void placeCopy(const QString& id, qint64 size) const
    {
        QDir().mkpath(cacheFolder());
        QFile file(copyPath(id));
        if (file.open(QIODevice::WriteOnly))
            file.resize(size);
    }

    QTemporaryDir home;
    QTemporaryDir data;
    VideoServer server;
    QNetworkAccessManager network;
    ManualCalls later; // the transfer limit passes when a test says so
    int settled = 0;
    Backgrounds backgrounds;
    const AerialCatalog& catalog = backgrounds.aerials();
    AerialPlayback& playback = backgrounds.playback();
};
