/*
 * Tests what the aerial cache downloads, keeps and refuses, by running AerialPlayback against a
 * local VideoServer through PlaybackRig. A typical test serves a body, spies on revisionChanged,
 * calls cache() and waits for the revision, which goes up once when a transfer ends by itself,
 * whether or not a copy was kept. Pausing or replacing a download does not raise it. The outcome
 * is then judged from several sides: the playback's state, the files in the cache folder, and the
 * requests and abandoned transfers that the server counted.
 */
#include "PlaybackRig.h"
#include "backgrounds/CatalogAerialPrefetch.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString idA = QStringLiteral("A-aerial");
const QString idB = QStringLiteral("B-aerial");
constexpr int slow = 16 * 1024; // bytes per 20 ms: a few megabytes take seconds

AerialAsset assetAt(const QString& id, const QUrl& url)
{
    return {id, id, url};
}

// Whether the file holds exactly the server's pattern of that many bytes.
bool holdsPattern(const QString& path, qint64 size)
{
    QFile file(path);
    // The size is compared first, so a copy that is cut short or too long fails before its bytes
    // are read.
    if (!file.open(QIODevice::ReadOnly) || file.size() != size)
        return false;
    // The position runs on across the 1 MiB reads, so the pattern is checked over the whole file
    // and not afresh for each chunk.
    for (qint64 at = 0; at < size;) {
        const QByteArray chunk = file.read(1 << 20);
        for (qsizetype i = 0; i < chunk.size(); ++i, ++at) {
            if (chunk[i] != VideoServer::patternByte(at))
                return false;
        }
    }
    return true;
}

} // namespace

// Lets a Body be a column of the data tables below; it has to stand outside any namespace and
// before the first use.
Q_DECLARE_METATYPE(VideoServer::Body)

class AerialCacheTest : public QObject {
    Q_OBJECT

private slots:
    void completeCopyIsLargerThanAMillionBytes_data();
    void completeCopyIsLargerThanAMillionBytes();
    void downloadKeepsOnlyCompleteCopies_data();
    void downloadKeepsOnlyCompleteCopies();
    void cachedAssetStartsNothing();
    void sameAssetTwiceStartsOneTransfer();
    void anotherAssetCancelsTheFirst();
    void pausedTaskChangesNothingLater();
    void overallTimeLimitLeavesNothing();
    void hostileIdsNeverReachFilesOrNetwork_data();
    void hostileIdsNeverReachFilesOrNetwork();
    void onlyWebAddressesAreFetched_data();
    void onlyWebAddressesAreFetched();
    void withoutDataFolderNothingIsCached();
    void onlyVideosAreKept_data();
    void onlyVideosAreKept();
    void bodiesPastTheLimitAreCut_data();
    void bodiesPastTheLimitAreCut();
    void plantedLinksAreNeverWrittenThroughNorPlayed();
    void staleStagingFilesGoAtStart();
    void prefetchCachesCatalogAerials();
    void prefetchWaitsForTheCatalog();
};

void AerialCacheTest::completeCopyIsLargerThanAMillionBytes_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("ready");
    QTest::newRow("empty") << qint64(0) << false;
    // The bound is exclusive: 1,000,000 bytes are still incomplete, and the next byte makes the
    // copy ready.
    QTest::newRow("exactly a million") << qint64(1'000'000) << false;
    QTest::newRow("one byte more") << qint64(1'000'001) << true;
}

void AerialCacheTest::completeCopyIsLargerThanAMillionBytes()
{
    QFETCH(qint64, size);
    QFETCH(bool, ready);
    PlaybackRig rig;
    QCOMPARE(rig.playback.isReady(idA), false);
    rig.placeCopy(idA, size);
    QCOMPARE(rig.playback.isReady(idA), ready);
    // fileURL tells where a copy belongs whatever its state, while cachedURL stays empty until the
    // copy is complete.
    QCOMPARE(rig.playback.fileURL(idA), QUrl::fromLocalFile(rig.copyPath(idA)));
    QCOMPARE(rig.playback.cachedURL(idA), ready ? rig.playback.fileURL(idA) : QUrl());
}

void AerialCacheTest::downloadKeepsOnlyCompleteCopies_data()
{
    QTest::addColumn<VideoServer::Body>("body");
    QTest::addColumn<bool>("kept");
    QTest::newRow("exactly a million") << VideoServer::Body{1'000'000} << false;
    QTest::newRow("one byte more") << VideoServer::Body{1'000'001} << true;
    // Large enough to pass the size check, so only the status can refuse it.
    QTest::newRow("a large error page") << VideoServer::Body{3'000'000, 404} << false;
    // The 1,500,000 bytes that arrive would pass as complete by size; only the shortfall against
    // the announced 3,000,000 shows that the body is broken.
    QTest::newRow("server dies mid-transfer")
        << VideoServer::Body{3'000'000, 200, 1'500'000} << false;
    // At 16 KiB a tick, 1,200,000 bytes take 74 ticks, about a second and a half, so the
    // connection breaks long after the response head was handled.
    QTest::newRow("server dies slowly")
        << VideoServer::Body{3'000'000, 200, 1'200'000, slow} << false;
}

void AerialCacheTest::downloadKeepsOnlyCompleteCopies()
{
    QFETCH(VideoServer::Body, body);
    QFETCH(bool, kept);
    PlaybackRig rig;
    rig.server.serve("/a.mov", body);
    // Both spies must exist before cache() is called, since downloadingID already changes during
    // that call.
    QSignalSpy revision(&rig.playback, &AerialPlayback::revisionChanged);
    QSignalSpy downloading(&rig.playback, &AerialPlayback::downloadingIDChanged);

    rig.playback.cache(assetAt(idA, rig.server.url("/a.mov")));
    QCOMPARE(rig.playback.downloadingID(), idA);
    QVERIFY(revision.wait(10'000));

    // A refused download raises the revision just as a kept one does, so whoever waits on it
    // learns of failures too.
    QCOMPARE(rig.playback.revision(), 1);
    QCOMPARE(rig.playback.downloadingID(), QString());
    // One change to the id at the start and one back to empty at the end.
    QCOMPARE(downloading.count(), 2);
    QCOMPARE(rig.playback.isReady(idA), kept);
    QCOMPARE(rig.cacheFiles(), kept ? QStringList{idA + QLatin1String(".mov")} : QStringList());
    if (kept)
        QVERIFY(holdsPattern(rig.copyPath(idA), body.size));
    // Time for a late or repeated report: a transfer that ended twice would raise the count to 2.
    rig.settle();
    QCOMPARE(revision.count(), 1);
}

void AerialCacheTest::cachedAssetStartsNothing()
{
    PlaybackRig rig;
    rig.placeCopy(idA, 2'000'000);
    QSignalSpy downloading(&rig.playback, &AerialPlayback::downloadingIDChanged);
    // Nothing is served at this path, but a request would still show: the server records the head
    // before it looks for a body.
    rig.playback.cache(assetAt(idA, rig.server.url("/a.mov")));
    rig.settle();
    QCOMPARE(downloading.count(), 0);
    QCOMPARE(rig.server.downloadRequests("/a.mov"), 0);
}

void AerialCacheTest::sameAssetTwiceStartsOneTransfer()
{
    PlaybackRig rig;
    QSignalSpy downloading(&rig.playback, &AerialPlayback::downloadingIDChanged);
    const AerialAsset a = rig.startSlowDownload(idA, "/a.mov");
    rig.playback.cache(a);
    rig.settle();
    QCOMPARE(rig.server.downloadRequests("/a.mov"), 1);
    // One request and none abandoned, taken together, rule out that the second call cancelled the
    // transfer and started it again.
    QCOMPARE(rig.server.abandoned("/a.mov"), 0);
    QCOMPARE(downloading.count(), 1);
    QCOMPARE(rig.playback.downloadingID(), idA);
}

void AerialCacheTest::anotherAssetCancelsTheFirst()
{
    PlaybackRig rig;
    rig.server.serve("/b.mov", {2'000'000});
    QSignalSpy revision(&rig.playback, &AerialPlayback::revisionChanged);
    rig.startSlowDownload(idA, "/a.mov");
    // Waits until bytes are on disk, so that the switch has a partial file to clean up.
    QTRY_VERIFY(rig.stagingSize() > 0);

    rig.playback.cache(assetAt(idB, rig.server.url("/b.mov")));
    // The new aerial takes over within the call itself, without waiting for the first transfer to
    // wind down.
    QCOMPARE(rig.playback.downloadingID(), idB);
    QVERIFY(revision.wait(10'000));
    // Polled, because the server learns of the closed connection only when its own socket reports
    // it.
    QTRY_COMPARE(rig.server.abandoned("/a.mov"), 1);

    // Only the end of the second download counts; the cancelled one raises nothing.
    QCOMPARE(rig.playback.revision(), 1);
    QCOMPARE(rig.server.completed("/a.mov"), 0);
    QVERIFY(rig.playback.isReady(idB));
    QCOMPARE(rig.cacheFiles(), QStringList{idB + QLatin1String(".mov")});
}

void AerialCacheTest::pausedTaskChangesNothingLater()
{
    PlaybackRig rig;
    QSignalSpy revision(&rig.playback, &AerialPlayback::revisionChanged);
    const AerialAsset a = rig.startSlowDownload(idA, "/a.mov");
    rig.playback.pauseDownload();
    QCOMPARE(rig.playback.downloadingID(), QString());
    // Checked before the event loop runs again: pausing removes the staging file at once.
    QCOMPARE(rig.cacheFiles(), QStringList());

    // The same aerial again: whatever the abandoned transfer still reports must not end it.
    rig.playback.cache(a);
    QTRY_COMPARE(rig.server.abandoned("/a.mov"), 1);
    QTRY_COMPARE(rig.server.downloadRequests("/a.mov"), 2);
    rig.settle();
    // Still zero after the old connection is gone and the new request has arrived, so the old
    // transfer's end was not taken for the new one's.
    QCOMPARE(revision.count(), 0);
    QCOMPARE(rig.playback.downloadingID(), idA);

    QVERIFY(revision.wait(10'000));
    QCOMPARE(rig.playback.revision(), 1);
    QVERIFY(rig.playback.isReady(idA));
    // The second request asks for the whole file: the bytes fetched before the pause are gone, and
    // a range would leave a hole at the start.
    QVERIFY(!rig.server.requestHeads("/a.mov").last().toLower().contains("range:"));
}

void AerialCacheTest::overallTimeLimitLeavesNothing()
{
    // Bytes keep coming, so only a limit on the whole transfer ends it.
    PlaybackRig rig({}, 400ms);
    // At 16 KiB every 20 ms this body would take about two minutes, far beyond the waits in this
    // test.
    rig.server.serve("/a.mov", {100'000'000, 200, -1, slow});
    QSignalSpy revision(&rig.playback, &AerialPlayback::revisionChanged);
    rig.playback.cache(assetAt(idA, rig.server.url("/a.mov")));
    QTRY_VERIFY(rig.stagingSize() > 0);
    // Steps to the edge of the limit given to the rig: at 399 ms the download still runs, and the
    // next millisecond ends it.
    rig.later.advance(399);
    QCOMPARE(rig.playback.downloadingID(), idA);
    rig.later.advance(1);
    QVERIFY(revision.wait(5'000));
    QCOMPARE(rig.playback.downloadingID(), QString());
    QCOMPARE(rig.cacheFiles(), QStringList());
    QTRY_COMPARE(rig.server.abandoned("/a.mov"), 1);
}

void AerialCacheTest::hostileIdsNeverReachFilesOrNetwork_data()
{
    QTest::addColumn<QString>("id");
    // Joined to the cache folder this would climb two levels and land in the data folder itself,
    // which is why the test lists that folder too.
    QTest::newRow("parent folder") << QStringLiteral("../../escape");
    QTest::newRow("dot dot") << QStringLiteral("..");
    QTest::newRow("sub folder") << QStringLiteral("a/b");
    QTest::newRow("absolute") << QStringLiteral("/tmp/x");
    QTest::newRow("empty") << QString();
    QTest::newRow("space") << QStringLiteral("a b");
    // One character more than the longest id that the catalog accepts.
    QTest::newRow("too long") << QString(129, QLatin1Char('a'));
}

void AerialCacheTest::hostileIdsNeverReachFilesOrNetwork()
{
    QFETCH(QString, id);
    PlaybackRig rig;
    // A good video is on offer, so nothing but the id can be the reason for refusing.
    rig.server.serve("/a.mov", {2'000'000});
    QCOMPARE(rig.playback.fileURL(id), QUrl());
    QCOMPARE(rig.playback.isReady(id), false);
    rig.playback.cache(assetAt(id, rig.server.url("/a.mov")));
    // The refusal happens inside cache(), so the id is never shown as downloading, not even for a
    // moment.
    QCOMPARE(rig.playback.downloadingID(), QString());
    QCOMPARE(rig.playback.acquire(id), nullptr);
    rig.settle();
    QCOMPARE(rig.server.downloadRequests("/a.mov"), 0);
    // Lists the whole data folder: a refused id must not even cause the cache folder to be
    // created.
    QCOMPARE(QDir(rig.data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void AerialCacheTest::onlyWebAddressesAreFetched_data()
{
    QTest::addColumn<QUrl>("address");
    QTest::newRow("local file") << QUrl::fromLocalFile(QStringLiteral("/etc/hostname"));
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://127.0.0.1/a.mov"));
    QTest::newRow("data") << QUrl(QStringLiteral("data:video/quicktime;base64,AAAA"));
    QTest::newRow("empty") << QUrl();
}

void AerialCacheTest::onlyWebAddressesAreFetched()
{
    QFETCH(QUrl, address);
    PlaybackRig rig;
    QSignalSpy revision(&rig.playback, &AerialPlayback::revisionChanged);
    rig.playback.cache(assetAt(idA, address));
    QCOMPARE(rig.playback.downloadingID(), QString());
    rig.settle();
    // An address refused at the outset is not an ended download, so the revision stays as it was.
    QCOMPARE(revision.count(), 0);
    QCOMPARE(rig.cacheFiles(), QStringList());
}

void AerialCacheTest::onlyVideosAreKept_data()
{
    QTest::addColumn<VideoServer::Body>("body");
    QTest::addColumn<bool>("kept");
    // The padding lifts the page above the smallest complete size, leaving only its type or its
    // first bytes to give it away.
    const QByteArray page = "<!DOCTYPE html><html><body>Service unavailable" +
                            QByteArray(2'000'000, ' ') + "</body></html>";
    QTest::newRow("a web page") << VideoServer::Body{0, 200, -1, 0, page, "text/html"} << false;
    // Body's default type claims video/quicktime here, so the content itself has to be examined.
    QTest::newRow("a web page said to be a video")
        << VideoServer::Body{0, 200, -1, 0, page} << false;
    // The bytes are the made-up pattern that passes as a video in the other rows; the stated type
    // alone refuses it.
    QTest::newRow("a video said to be text")
        << VideoServer::Body{2'000'000, 200, -1, 0, {}, "text/plain; charset=utf-8"} << false;
    // An empty type makes the server leave out the Content-Type header; a missing type is no
    // reason to refuse.
    QTest::newRow("a video of no stated type")
        << VideoServer::Body{2'000'000, 200, -1, 0, {}, {}} << true;
    QTest::newRow("a video as bytes")
        << VideoServer::Body{2'000'000, 200, -1, 0, {}, "application/octet-stream"} << true;
}

void AerialCacheTest::onlyVideosAreKept()
{
    QFETCH(VideoServer::Body, body);
    QFETCH(bool, kept);
    PlaybackRig rig;
    rig.server.serve("/a.mov", body);
    QSignalSpy revision(&rig.playback, &AerialPlayback::revisionChanged);
    rig.playback.cache(assetAt(idA, rig.server.url("/a.mov")));
    QVERIFY(revision.wait(10'000));
    QCOMPARE(rig.playback.isReady(idA), kept);
    QCOMPARE(rig.cacheFiles(), kept ? QStringList{idA + QLatin1String(".mov")} : QStringList());
}

void AerialCacheTest::bodiesPastTheLimitAreCut_data()
{
    QTest::addColumn<VideoServer::Body>("body");
    // With no Content-Length, only counting the bytes as they arrive can stop this one.
    QTest::newRow("an endless body")
        << VideoServer::Body{qint64(1) << 40, 200, -1, 0, {}, "video/quicktime", false};
    // Here the length of 1 TiB is known from the response head, before any of the body.
    QTest::newRow("an announced length past the limit") << VideoServer::Body{qint64(1) << 40};
}

// The disk must never fill: a download stops at its limit, long before the body would end.
void AerialCacheTest::bodiesPastTheLimitAreCut()
{
    QFETCH(VideoServer::Body, body);
    constexpr qint64 limit = 3'000'000;
    PlaybackRig rig;
    rig.playback.setByteLimit(limit);
    rig.server.serve("/a.mov", body);
    QSignalSpy revision(&rig.playback, &AerialPlayback::revisionChanged);
    rig.playback.cache(assetAt(idA, rig.server.url("/a.mov")));
    qint64 largest = 0;
    // The staging file is gone once the download ends, so its size is sampled at each poll while
    // it still grows.
    QVERIFY(QTest::qWaitFor(
        [&] {
            largest = std::max(largest, rig.stagingSize());
            return revision.count() > 0;
        },
        10'000));
    QVERIFY(largest <= limit);
    QCOMPARE(rig.cacheFiles(), QStringList());
    QTRY_COMPARE(rig.server.abandoned("/a.mov"), 1);
}

void AerialCacheTest::plantedLinksAreNeverWrittenThroughNorPlayed()
{
    PlaybackRig rig;
    QTemporaryDir elsewhere;
    const QString precious = elsewhere.filePath(QStringLiteral("precious"));
    {
        QFile file(precious);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Large enough to count as complete, so a check that followed the link and looked only at
        // the size would call it ready.
        file.write(QByteArray(2'000'000, 'p'));
    }
    QDir().mkpath(rig.cacheFolder());
    // One link sits at a staging name and the other at the final name, the two places where a
    // download could write through to the target.
    QVERIFY(QFile::link(precious, rig.copyPath(idA) + QLatin1String(".partial")));
    QVERIFY(QFile::link(precious, rig.copyPath(idB)));
    QVERIFY(!rig.playback.isReady(idB));

    rig.server.serve("/a.mov", {2'000'000});
    rig.server.serve("/b.mov", {2'000'000});
    QSignalSpy revision(&rig.playback, &AerialPlayback::revisionChanged);
    rig.playback.cache(assetAt(idA, rig.server.url("/a.mov")));
    QVERIFY(revision.wait(10'000));
    rig.playback.cache(assetAt(idB, rig.server.url("/b.mov")));
    QVERIFY(revision.wait(10'000));

    QVERIFY(rig.playback.isReady(idA) && rig.playback.isReady(idB));
    // The finished download replaced the link with a file of its own instead of filling the file
    // behind it.
    QVERIFY(!QFileInfo(rig.copyPath(idB)).isSymLink());
    QVERIFY(holdsPattern(rig.copyPath(idA), 2'000'000));
    QFile file(precious);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(2'000'000, 'p'));
}

void AerialCacheTest::staleStagingFilesGoAtStart()
{
    // Held by pointer so that the rig can be destroyed midway, as if the program had quit and left
    // its folder behind.
    auto rig = std::make_unique<PlaybackRig>();
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("outside"));
    QDir().mkpath(rig->cacheFolder());
    // The first name is the link's target outside the cache; the other two are leftovers, with and
    // without a random part in the name.
    for (const QString& name :
         QStringList{outside, rig->copyPath(idA) + QLatin1String(".Xy12Ab.partial"),
                     rig->copyPath(idB) + QLatin1String(".partial")}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("left behind");
    }
    QVERIFY(QFile::link(outside, rig->copyPath(QStringLiteral("C")) + QLatin1String(".partial")));
    // The complete copy lies beside the leftovers and must survive the clean-up.
    rig->placeCopy(idA, 2'000'000);
    // Copied out first, since the path is needed after the rig is gone.
    const QString data = rig->data.path();
    rig->data.setAutoRemove(false);
    rig.reset();

    PlaybackRig again;
    // The second rig only lends its catalog, network and timer; the playback under test opens the
    // first rig's folder.
    AerialPlayback playback(data, again.catalog, again.network, again.later);
    // System and Hidden widen the listing to broken links and dot files, so no leftover can go
    // unnoticed.
    QCOMPARE(QDir(data + QLatin1String("/Kovani/Aerials"))
                 .entryList(QDir::Files | QDir::System | QDir::Hidden),
             QStringList{idA + QLatin1String(".mov")});
    // The clean-up removed the link and left its target alone.
    QVERIFY(QFileInfo::exists(outside));
    QDir(data).removeRecursively();
}

void AerialCacheTest::withoutDataFolderNothingIsCached()
{
    PlaybackRig rig({{idA, "/a.mov"}}, AerialPlayback::transferLimit,
                    PlaybackRig::DataFolder::missing);
    rig.server.serve("/a.mov", {2'000'000});
    QCOMPARE(rig.playback.fileURL(idA), QUrl());
    QCOMPARE(rig.playback.isReady(idA), false);
    // The aerial comes from the catalog and its video is being served, so only the missing folder
    // stands in the way.
    rig.playback.cache(*rig.catalog.item(idA));
    QCOMPARE(rig.playback.downloadingID(), QString());
    rig.settle();
    QCOMPARE(rig.server.downloadRequests("/a.mov"), 0);
    QCOMPARE(rig.playback.revision(), 0);
    QCOMPARE(QDir(rig.data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void AerialCacheTest::prefetchCachesCatalogAerials()
{
    PlaybackRig rig({{idA, "/a.mov"}});
    // Served slowly so that the download is still running when its id is compared.
    rig.serveSlowly(idA, "/a.mov");
    CatalogAerialPrefetch prefetch(rig.backgrounds);

    // Without a catalog entry there is no address to fetch, so the call changes nothing.
    prefetch.prefetch(QStringLiteral("not-in-catalog"));
    QCOMPARE(rig.playback.downloadingID(), QString());
    prefetch.prefetch(idA);
    QCOMPARE(rig.playback.downloadingID(), idA);
    QTRY_COMPARE(rig.server.downloadRequests("/a.mov"), 1);
}

// At launch the chosen aerial is asked for before the catalog is read: it comes once it is.
void AerialCacheTest::prefetchWaitsForTheCatalog()
{
    PlaybackRig rig({{idA, "/a.mov"}});
    rig.serveSlowly(idA, "/a.mov");
    // Starts with no aerials, so the id asked for below cannot be resolved yet.
    Backgrounds unread({rig.data.path(), {}}, rig.network);
    CatalogAerialPrefetch prefetch(unread);

    prefetch.prefetch(idA);
    QCOMPARE(unread.playback().downloadingID(), QString());
    // Setting the catalog takes up the remembered id within this call; the next line checks it
    // without waiting.
    unread.setAerials(AerialCatalog({rig.home.path(), {}}));
    QCOMPARE(unread.playback().downloadingID(), idA);
    QTRY_COMPARE(rig.server.downloadRequests("/a.mov"), 1);
}

// Runs with a core application and no display; its event loop is what moves the sockets of both
// client and server.
QTEST_GUILESS_MAIN(AerialCacheTest)
#include "tst_aerialcache.moc"
