/*
 * Checks how screens share one looping player, and how playing an aerial affects its download,
 * using a local server and a cache folder from PlaybackRig. Acquiring an id yields a player and
 * raises a count, and the release that brings the count to zero ends that player. An uncached
 * aerial streams from the server and its own download gives way, while cached aerials and local
 * videos leave a running download alone. The last two cases skip the bookkeeping and count the
 * frames that reach real sinks. The cases share nothing but the clip that initTestCase makes.
 */
#include "PlaybackRig.h"
#include "TestClips.h"
#include "backgrounds/LoopingPlayer.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

const QString idA = QStringLiteral("A-aerial");
const QString idB = QStringLiteral("B-aerial");

// The start times of the frames a sink was given, in order.
class FrameLog {
public:
    // The connection keeps a pointer to this log, so the log must not be copied or moved, and no
    // frame may reach the sink after the log is gone.
    explicit FrameLog(QVideoSink& sink)
    {
        QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink,
                         [this](const QVideoFrame& frame) { starts.append(frame.startTime()); });
    }

    // How often the clip started over.
    int wraps() const
    {
        int count = 0;
        // A wrap is a start time lower than the one before: 0, 40, 80, 0, 40 gives 1. Equal times
        // do not count, and a log of no or one frame gives 0.
        for (qsizetype i = 1; i < starts.size(); ++i)
            count += starts[i] < starts[i - 1] ? 1 : 0;
        return count;
    }

    // In microseconds, as QVideoFrame gives them; -1 marks a frame without a valid time.
    QList<qint64> starts;
};

} // namespace

class AerialPlaybackTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void twoScreensStreamThenTheDownloadStartsOver();
    void cachedAerialLeavesAnotherDownloadRunning();
    void releasesOfAnotherIdChangeNothing();
    void unknownAerialGivesNothing();
    void ownVideoSharesThePlayerAndLeavesTheDownload();
    void finishedDownloadDoesNotSwitchThePlayingPlayer();
    void loopHandsEveryFrameToEverySink();
    void streamedAerialPlaysOnceBuffered();

private:
    void placeClip(const PlaybackRig& rig, const QString& id) const;

    // Lives as long as the test object, so the clip stays on disk for every case and is deleted at
    // the end.
    QTemporaryDir m_clips;
    QString m_clip;
};

void AerialPlaybackTest::initTestCase()
{
    m_clip = m_clips.filePath(QStringLiteral("clip.mov"));
    QVERIFY2(TestClips::make(m_clip, {}), "ffmpeg could not make the test clip");
    // A failure in initTestCase makes Qt Test skip the cases, so none runs without a usable clip.
    QVERIFY(QFileInfo(m_clip).size() > 1'000'000);
}

void AerialPlaybackTest::placeClip(const PlaybackRig& rig, const QString& id) const
{
    // QFile::copy neither creates folders nor overwrites, so the folder comes first and an id can
    // be placed once per rig. A failed check here returns from this helper only, not from the
    // calling case.
    QDir().mkpath(rig.cacheFolder());
    QVERIFY(QFile::copy(m_clip, rig.copyPath(id)));
}

void AerialPlaybackTest::twoScreensStreamThenTheDownloadStartsOver()
{
    PlaybackRig rig({{idA, "/a.mov"}});
    rig.startSlowDownload(idA, "/a.mov");

    LoopingPlayer* left = rig.playback.acquire(idA);
    QVERIFY(left);
    QCOMPARE(rig.playback.acquire(idA), left);
    QCOMPARE(rig.playback.retain(), 2);
    QCOMPARE(left->source(), rig.server.url("/a.mov"));
    // Streaming the aerial stops its own download, and the empty cache folder shows that no
    // partial file stays behind.
    QCOMPARE(rig.playback.downloadingID(), QString());
    QCOMPARE(rig.cacheFiles(), QStringList());

    rig.playback.release(idA);
    // One of two screens is still streaming, so the download must not come back yet.
    QCOMPARE(rig.playback.retain(), 1);
    QCOMPARE(rig.playback.downloadingID(), QString());
    rig.playback.release(idA);
    QCOMPARE(rig.playback.retain(), 0);
    QCOMPARE(rig.playback.playingID(), QString());
    QCOMPARE(rig.playback.downloadingID(), idA);
    // The first request came from startSlowDownload, the second from the last release. It reaches
    // the server through the event loop, hence the retrying check.
    QTRY_COMPARE(rig.server.downloadRequests("/a.mov"), 2);
    // Without a Range header the server sends the file from its first byte, so this is a fresh
    // start and not a resume.
    QVERIFY(!rig.server.requestHeads("/a.mov").last().toLower().contains("range:"));
    QCOMPARE(rig.playback.revision(), 0);
}

void AerialPlaybackTest::cachedAerialLeavesAnotherDownloadRunning()
{
    PlaybackRig rig({{idA, "/a.mov"}, {idB, "/b.mov"}});
    placeClip(rig, idB);
    rig.playback.cache(rig.serveSlowly(idA, "/a.mov"));

    const LoopingPlayer* player = rig.playback.acquire(idB);
    QVERIFY(player);
    QCOMPARE(player->source(), rig.playback.fileURL(idB));
    QCOMPARE(rig.playback.downloadingID(), idA);
    rig.playback.release(idB);
    QCOMPARE(rig.playback.downloadingID(), idA);
    rig.settle();
    // An id that is still downloading could also mean a stop and a restart. One request and no
    // abandoned one rule that out.
    QCOMPARE(rig.server.downloadRequests("/a.mov"), 1);
    QCOMPARE(rig.server.abandoned("/a.mov"), 0);
}

void AerialPlaybackTest::releasesOfAnotherIdChangeNothing()
{
    PlaybackRig rig({{idA, "/a.mov"}});
    placeClip(rig, idB);
    // QPointer turns null when its player is deleted, which is how this case sees the moment a
    // player ends.
    const QPointer<LoopingPlayer> first = rig.playback.acquire(idB);
    QVERIFY(first);
    rig.playback.release(idA);
    QCOMPARE(rig.playback.retain(), 1);
    QCOMPARE(rig.playback.playingID(), idB);

    // Another aerial replaces the player and counts from 1; the old id's releases are ignored.
    const QPointer<LoopingPlayer> second = rig.playback.acquire(idA);
    QVERIFY(second);
    QVERIFY(!first);
    QCOMPARE(rig.playback.retain(), 1);
    QCOMPARE(rig.playback.playingID(), idA);
    rig.playback.release(idB);
    QCOMPARE(rig.playback.retain(), 1);
    QVERIFY(second);

    rig.playback.release(idA);
    QVERIFY(!second);
    // A release too many must leave the count at 0, not take it below.
    rig.playback.release(idA);
    QCOMPARE(rig.playback.retain(), 0);
    QCOMPARE(rig.playback.playingID(), QString());
}

void AerialPlaybackTest::unknownAerialGivesNothing()
{
    PlaybackRig rig;
    // The item is handed straight to cache(), so this download runs although the rig was given no
    // catalog entries.
    rig.playback.cache(rig.serveSlowly(idA, "/a.mov"));
    QCOMPARE(rig.playback.acquire(QStringLiteral("not-in-catalog")), nullptr);
    QCOMPARE(rig.playback.retain(), 0);
    // Nothing is about to stream, so the download goes on.
    QCOMPARE(rig.playback.downloadingID(), idA);
}

// A video file of the user's plays through the one shared player, as a local file, while an
// aerial's download goes on; what is not a regular file gives nothing.
void AerialPlaybackTest::ownVideoSharesThePlayerAndLeavesTheDownload()
{
    PlaybackRig rig;
    rig.playback.cache(rig.serveSlowly(idA, "/a.mov"));
    LoopingPlayer* left = rig.playback.acquireFile(m_clip);
    QVERIFY(left);
    QCOMPARE(rig.playback.acquireFile(m_clip), left);
    QCOMPARE(rig.playback.retain(), 2);
    QCOMPARE(left->source(), QUrl::fromLocalFile(m_clip));
    QCOMPARE(rig.playback.downloadingID(), idA);
    QTRY_COMPARE(left->decodersAtWork(), 1);

    // For a local file the path takes the place of the id, and two acquires need two releases.
    rig.playback.release(m_clip);
    rig.playback.release(m_clip);
    QCOMPARE(rig.playback.retain(), 0);
    QCOMPARE(rig.playback.playingID(), QString());
    QCOMPARE(rig.playback.downloadingID(), idA);

    // A missing file, a folder, a relative name and a device. The relative name is refused even
    // though m_clips holds a file called that.
    for (const QString& path : {m_clips.filePath("gone.mp4"), m_clips.path(),
                                QStringLiteral("clip.mov"), QStringLiteral("/dev/zero")})
        QVERIFY2(!rig.playback.acquireFile(path), qPrintable(path));
    QCOMPARE(rig.playback.retain(), 0);
}

void AerialPlaybackTest::finishedDownloadDoesNotSwitchThePlayingPlayer()
{
    PlaybackRig rig({{idA, "/a.mov"}});
    rig.server.serve("/a.mov", {2'000'000});
    LoopingPlayer* streaming = rig.playback.acquire(idA);
    QVERIFY(streaming);
    // The spy exists before cache() is called, so the signal cannot be missed.
    QSignalSpy revision(&rig.playback, &AerialPlayback::revisionChanged);
    rig.playback.cache(*rig.catalog.item(idA));
    QVERIFY(revision.wait(10'000));
    QVERIFY(rig.playback.isReady(idA));

    // The local copy is ready, yet a further screen joins the running stream, because one player
    // serves all screens of an id. Only after both releases does a new acquire pick the file.
    QCOMPARE(rig.playback.acquire(idA), streaming);
    QCOMPARE(streaming->source(), rig.server.url("/a.mov"));
    rig.playback.release(idA);
    rig.playback.release(idA);
    const LoopingPlayer* local = rig.playback.acquire(idA);
    QVERIFY(local);
    QCOMPARE(local->source(), rig.playback.fileURL(idA));
}

void AerialPlaybackTest::loopHandsEveryFrameToEverySink()
{
    LoopingPlayer player(QUrl::fromLocalFile(m_clip), LoopingPlayer::Start::atOnce);
    QVideoSink left;
    QVideoSink right;
    FrameLog leftLog(left);
    FrameLog rightLog(right);
    player.addSink(&left);
    player.addSink(&right);

    // The clip lasts a second: frames must keep coming over two wraps.
    QTRY_VERIFY_WITH_TIMEOUT(leftLog.wraps() >= 2 && leftLog.starts.size() > 70, 15'000);
    QCOMPARE(rightLog.starts, leftLog.starts);
    // A time of -1 after a valid one would also count as a wrap and could fake the result above.
    QVERIFY(std::all_of(leftLog.starts.cbegin(), leftLog.starts.cend(),
                        [](qint64 start) { return start >= 0; }));
    QTRY_COMPARE(player.decodersAtWork(), 1);

    player.removeSink(&right);
    const qsizetype seen = rightLog.starts.size();
    const qsizetype before = leftLog.starts.size();
    // The left sink has to gain more than five frames first; otherwise an unchanged right log
    // would prove nothing.
    QTRY_VERIFY(leftLog.starts.size() > before + 5);
    QCOMPARE(rightLog.starts.size(), seen);
}

void AerialPlaybackTest::streamedAerialPlaysOnceBuffered()
{
    PlaybackRig rig({{idA, "/clip.mov"}});
    QFile clip(m_clip);
    QVERIFY(clip.open(QIODevice::ReadOnly));
    rig.server.serve("/clip.mov", {.content = clip.readAll()});
    LoopingPlayer* player = rig.playback.acquire(idA);
    QVERIFY(player);
    QVideoSink screen;
    FrameLog log(screen);
    player->addSink(&screen);
    // One wrap shows that a streamed clip, too, starts over after its end.
    QTRY_VERIFY_WITH_TIMEOUT(log.wraps() >= 1 && log.starts.size() > 40, 15'000);
}

QTEST_MAIN(AerialPlaybackTest)
#include "tst_aerialplayback.moc"
