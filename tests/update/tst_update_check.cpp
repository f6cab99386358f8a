/*
 * Tests update checking from the comparison of version numbers to the texts shown for each result,
 * with a FeedServer in place of a real feed. centerFor() puts an UpdateLookup for one address into
 * an UpdateCenter; check(true) stands for a check the user asked for and check(false) for a silent
 * one. Both return while the lookup is still under way, so a test calls awaitResult() to run the
 * event loop before it reads state(). Silent checks differ in how they fail: they put back the
 * state from before instead of reporting the failure.
 */
#include "update/FeedServer.h"
#include "update/UpdateCenter.h"
#include "update/UpdateLookup.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;

// QCOMPARE prints states through this when they differ: kind, version and address with spaces
// between. It stays outside the unnamed namespace so that QTest finds it by the type of its
// argument.
char* toString(const UpdateState& state)
{
    const QByteArray kind = QMetaEnum::fromType<UpdateState::Kind>().valueToKey(int(state.kind()));
    return QTest::toString(kind + ' ' + state.version().toUtf8() + ' ' + state.url().toEncoded());
}

namespace {

const QByteArray feedPath = "/kovani/version.json";
const QString running = QStringLiteral("1.0.9");

QByteArray feed(const QByteArray& version, const QByteArray& url)
{
    // Both strings go in unescaped, so a quote or backslash in either would spoil the JSON.
    return R"({"version": ")" + version + R"(", "url": ")" + url + R"("})";
}

QByteArray ok(const QByteArray& body)
{
    return FeedServer::response(200, body, "Content-Type: application/json\r\n");
}

QByteArray redirect(const QByteArray& path)
{
    // A path alone is enough, as the client resolves it against the server's address. The rows can
    // thus be built before any server has a port.
    return FeedServer::response(302, {}, "Location: " + path + "\r\n");
}

// A valid newer feed padded with white space to exactly the given size.
QByteArray paddedFeed(qsizetype size)
{
    // JSON allows white space after the object, so the padding changes the size but not the
    // meaning. A size below the feed's own length adds nothing.
    QByteArray body = feed("2.0", "https://example.org/kovani");
    return body + QByteArray(size - body.size(), ' ');
}

// The default timeout outlasts the ten seconds of awaitResult(), so a lookup that hangs fails the
// test instead of passing for an ordinary failed check.
std::unique_ptr<UpdateCenter> centerFor(const QUrl& feedUrl,
                                        std::chrono::milliseconds timeout = 30s)
{
    return std::make_unique<UpdateCenter>(
        std::make_unique<UpdateLookup>(feedUrl, timeout, running));
}

void awaitResult(const UpdateCenter& center)
{
    // On a timeout the macro records the failure and returns from this function only; the calling
    // test goes on with its next line.
    QTRY_VERIFY_WITH_TIMEOUT(!center.checking(), 10000);
}

} // namespace

// Receives the addresses the application asks the desktop to open.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Must be a slot taking one QUrl, because setUrlHandler() is given it by name.
    void open(const QUrl& url) { urls.append(url); }
};

class UpdateCheckTest : public QObject {
    Q_OBJECT

private slots:
    void versions_data();
    void versions();
    void check_data();
    void check();
    void deadAddressFails();
    void withoutAFeedNothingIsAsked();
    void silentFailureKeepsEarlierResult_data();
    void silentFailureKeepsEarlierResult();
    void oneCheckAtATime();
    void requestAsksTheNetworkAsKovani();
    void texts_data();
    void texts();
    void openReleaseOpensOnlyAnOfferedWebPage();
};

// The rows fix these rules: a version is split at its dots and empty pieces are dropped; a piece
// that is not wholly a decimal number in the signed 64-bit range counts as 0; and the shorter list
// is compared as if filled up with zeros.
void UpdateCheckTest::versions_data()
{
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QList<qint64>>("candidateParts");
    QTest::addColumn<bool>("newer");

    using Parts = QList<qint64>;
    // The last parts compare as numbers, 10 over 9; as text, 1.0.10 would sort before 1.0.9.
    QTest::addRow("1.0.10 vs 1.0.9") << "1.0.10"
                                     << "1.0.9" << Parts{1, 0, 10} << true;
    // Filled up with a zero, 1.0 equals 1.0.0, so neither is newer; the next row asks the other
    // way round.
    QTest::addRow("1.0 vs 1.0.0") << "1.0"
                                  << "1.0.0" << Parts{1, 0} << false;
    QTest::addRow("1.0.0 vs 1.0") << "1.0.0"
                                  << "1.0" << Parts{1, 0, 0} << false;
    QTest::addRow("1.0.5 vs 1.0.5") << "1.0.5"
                                    << "1.0.5" << Parts{1, 0, 5} << false;
    QTest::addRow("1.0.4 vs 1.0.5") << "1.0.4"
                                    << "1.0.5" << Parts{1, 0, 4} << false;
    QTest::addRow("2 vs 1.9.9") << "2"
                                << "1.9.9" << Parts{2} << true;
    // The piece "6-beta" counts as 0 as a whole, not as 6, which puts the candidate at 1.0.0,
    // below 1.0.5.
    QTest::addRow("1.0.6-beta vs 1.0.5") << "1.0.6-beta"
                                         << "1.0.5" << Parts{1, 0, 0} << false;
    // The gap between the dots is dropped, not read as 0. That leaves {1, 1} against {1, 0, 1},
    // decided by the second part.
    QTest::addRow("1..1 vs 1.0.1") << "1..1"
                                   << "1.0.1" << Parts{1, 1} << true;
    QTest::addRow("outer dots") << ".1.2."
                                << "1.1" << Parts{1, 2} << true;
    QTest::addRow("signs") << "+2.-1"
                           << "1.9" << Parts{2, -1} << true;
    // The missing second part of the base counts as 0, and -1 is below it: a longer list is not
    // newer for its length alone.
    QTest::addRow("negative below zero") << "1.-1"
                                         << "1" << Parts{1, -1} << false;
    // A sign without digits is a 0 that keeps its place, unlike an empty piece, so the 3 stays
    // third and beats the 2.
    QTest::addRow("signs alone") << "+.-.3"
                                 << "0.0.2" << Parts{0, 0, 3} << true;
    // Neither the leading space nor the hexadecimal form is accepted. Both pieces become 0, and
    // {0, 0} is below {0, 1}.
    QTest::addRow("spaces and hex") << " 3.0x1"
                                    << "0.1" << Parts{0, 0} << false;
    // These two differ by one at the top of the 64-bit range, where a detour through double would
    // make them equal.
    QTest::addRow("largest number") << "9223372036854775807"
                                    << "9223372036854775806" << Parts{9223372036854775807} << true;
    // One past the largest value becomes 0 and is not held at the maximum, while the part after it
    // is still read: {0, 1} against {0, 2}.
    QTest::addRow("number too large") << "9223372036854775808.1"
                                      << "0.2" << Parts{0, 1} << false;
    QTest::addRow("no running version") << "0.0.1"
                                        << "0" << Parts{0, 0, 1} << true;
    // No parts at all compare as zeros, so an empty candidate equals 0 and is not newer.
    QTest::addRow("empty candidate") << ""
                                     << "0" << Parts{} << false;
    QTest::addRow("empty base") << "1"
                                << "" << Parts{1} << true;
    QTest::addRow("both empty") << ""
                                << "" << Parts{} << false;
}

void UpdateCheckTest::versions()
{
    QFETCH(QString, candidate);
    QFETCH(QString, base);
    QFETCH(QList<qint64>, candidateParts);
    QFETCH(bool, newer);

    // The parts are compared on their own too, since a wrong split could still give the right
    // answer to which is newer.
    QCOMPARE(UpdateLookup::parts(candidate), candidateParts);
    QCOMPARE(UpdateLookup::isNewer(candidate, base), newer);
}

void UpdateCheckTest::check_data()
{
    QTest::addColumn<FeedServer::Mode>("mode");
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<UpdateState>("expected");

    using Mode = FeedServer::Mode;
    const QUrl release(QStringLiteral("https://example.org/kovani/1.0.10"));
    const UpdateState failed = UpdateState::failed();
    // Longer than awaitResult() waits, so a row using it cannot reach its result by timing out:
    // the reply itself must decide it.
    const int patient = 30000;

    // The notes member, which the result does not use, must not get in the way.
    QTest::addRow("newer") << Mode::reply << ok(R"({"version": "1.0.10", "notes": [1, 2],
                                     "url": "https://example.org/kovani/1.0.10"})")
                           << patient << UpdateState::available("1.0.10", release);
    QTest::addRow("same version") << Mode::reply << ok(feed("1.0.9", "https://example.org/k"))
                                  << patient << UpdateState::current();
    QTest::addRow("plain http page")
        << Mode::reply << ok(feed("1.1", "http://example.org/k")) << patient
        << UpdateState::available("1.1", QUrl(QStringLiteral("http://example.org/k")));
    QTest::addRow("304") << Mode::reply << FeedServer::response(304, {}) << patient << failed;
    QTest::addRow("500 with a feed body")
        << Mode::reply << FeedServer::response(500, feed("2.0", "https://example.org/k")) << patient
        << failed;
    // A valid feed under another success status is refused as well.
    QTest::addRow("201 with a feed body")
        << Mode::reply << FeedServer::response(201, feed("2.0", "https://example.org/k")) << patient
        << failed;
    QTest::addRow("html page") << Mode::reply
                               << FeedServer::response(200, "<html><body>Hi</body></html>",
                                                       "Content-Type: text/html\r\n")
                               << patient << failed;
    // Valid JSON, but the top level has to be an object.
    QTest::addRow("json array") << Mode::reply << ok(R"(["2.0", "https://example.org/k"])")
                                << patient << failed;
    // The number is not turned into the text "2"; the version has to be a string.
    QTest::addRow("version a number")
        << Mode::reply << ok(R"({"version": 2, "url": "https://example.org/k"})") << patient
        << failed;
    QTest::addRow("url missing") << Mode::reply << ok(R"({"version": "2.0"})") << patient << failed;
    QTest::addRow("url malformed")
        << Mode::reply << ok(feed("2.0", "https://exa mple.org/k")) << patient << failed;
    // The address is not resolved against the feed's own; it has to be complete.
    QTest::addRow("url relative") << Mode::reply << ok(feed("2.0", "/downloads/kovani")) << patient
                                  << failed;
    QTest::addRow("url without host")
        << Mode::reply << ok(feed("2.0", "https:///kovani")) << patient << failed;
    // Here and in the next two rows the address has a scheme other than http and https, the two
    // accepted above.
    QTest::addRow("url javascript")
        << Mode::reply << ok(feed("2.0", "javascript:alert(1)")) << patient << failed;
    QTest::addRow("url file") << Mode::reply << ok(feed("2.0", "file:///etc/passwd")) << patient
                              << failed;
    QTest::addRow("url data") << Mode::reply << ok(feed("2.0", "data:text/html,hi")) << patient
                              << failed;
    // The limit itself still passes and one byte more does not. The padding counts, although the
    // feed's own text is far shorter.
    QTest::addRow("body at the limit")
        << Mode::reply << ok(paddedFeed(UpdateLookup::maxBodyBytes)) << patient
        << UpdateState::available("2.0", QUrl(QStringLiteral("https://example.org/kovani")));
    QTest::addRow("body over the limit")
        << Mode::reply << ok(paddedFeed(UpdateLookup::maxBodyBytes + 1)) << patient << failed;
    // With no Content-Length nothing announces the size, so the excess can only be noticed while
    // the body comes in.
    QTest::addRow("body over the limit, no length")
        << Mode::reply
        << "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
               paddedFeed(UpdateLookup::maxBodyBytes + 1)
        << patient << failed;
    // The server does not end this reply, so the lookup must give up by itself, well before its 30
    // seconds are over.
    QTest::addRow("body without end") << Mode::endless << QByteArray() << patient << failed;
    QTest::addRow("slow server") << Mode::silent << QByteArray() << 300 << failed;
    // A byte every 50 ms means about six within the 300 ms, so the connection is never idle for
    // long. The timeout must therefore cover the whole lookup, not the gap between two bytes.
    QTest::addRow("trickling server") << Mode::trickle << QByteArray() << 300 << failed;
    // check() chains the hops: the feed's path leads to /hop2, /hop3 and /moved, which makes three
    // redirects. Entering at /hop1 in the next row makes four, one too many.
    QTest::addRow("three redirects")
        << Mode::reply << redirect("/hop2") << patient << UpdateState::available("3.0", release);
    QTest::addRow("four redirects") << Mode::reply << redirect("/hop1") << patient << failed;
}

// Each feed is asked twice: silently, where a failure leaves the state idle, and by the user.
void UpdateCheckTest::check()
{
    QFETCH(FeedServer::Mode, mode);
    QFETCH(QByteArray, response);
    QFETCH(int, timeoutMs);
    QFETCH(UpdateState, expected);

    FeedServer server;
    server.serve(feedPath, mode, response);
    server.serve("/hop1", FeedServer::Mode::reply, redirect("/hop2"));
    server.serve("/hop2", FeedServer::Mode::reply, redirect("/hop3"));
    server.serve("/hop3", FeedServer::Mode::reply, redirect("/moved"));
    server.serve("/moved", FeedServer::Mode::reply,
                 ok(feed("3.0", "https://example.org/kovani/1.0.10")));
    const auto center = centerFor(server.url(feedPath), std::chrono::milliseconds(timeoutMs));

    center->check(false);
    // The check counts as under way as soon as check() returns, before the event loop has run.
    QVERIFY(center->checking());
    awaitResult(*center);
    const bool fails = expected.kind() == UpdateState::Kind::failed;
    QCOMPARE(center->state(), fails ? UpdateState::idle() : expected);

    center->check(true);
    // Whatever the silent check left behind, the new one replaces it with checking straight away.
    QCOMPARE(center->state(), UpdateState::checking());
    awaitResult(*center);
    QCOMPARE(center->state(), expected);
    // The server hears of the hang-up through its own signals, hence the wait. It shows that the
    // client dropped the connection and did not merely stop reading.
    if (mode == FeedServer::Mode::endless)
        QTRY_VERIFY(server.endlessAbandoned());
}

void UpdateCheckTest::deadAddressFails()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    QUrl url(QStringLiteral("http://127.0.0.1/kovani/version.json"));
    // Taken before close(), after which serverPort() would be 0. With the listener gone, a
    // connection to this port is refused.
    url.setPort(closed.serverPort());
    closed.close();

    const auto center = centerFor(url);
    center->check(true);
    awaitResult(*center);
    QCOMPARE(center->state(), UpdateState::failed());
}

// A build without a feed never reaches for the network: neither the silent check at launch nor
// one asked for leaves idle.
void UpdateCheckTest::withoutAFeedNothingIsAsked()
{
    const auto center = centerFor(QUrl());
    QVERIFY(!center->hasFeed());
    // Watching from before the first check, so that even a brief change to checking and back would
    // be counted.
    QSignalSpy changes(center.get(), &UpdateCenter::stateChanged);
    center->check(false);
    center->check(true);
    QCOMPARE(center->state(), UpdateState::idle());
    // Nothing it might have put off to the event loop changes that.
    QCoreApplication::processEvents();
    QCOMPARE(changes.count(), 0);
    // An address is enough for hasFeed(); this center is never asked to check.
    QVERIFY(centerFor(QUrl(QStringLiteral("https://example.org/kovani/version.json")))->hasFeed());
}

void UpdateCheckTest::silentFailureKeepsEarlierResult_data()
{
    QTest::addColumn<QByteArray>("firstFeed");
    QTest::addColumn<UpdateState>("earlier");

    QTest::addRow("available") << feed("1.2", "https://example.org/k")
                               << UpdateState::available(
                                      "1.2", QUrl(QStringLiteral("https://example.org/k")));
    QTest::addRow("current") << feed("1.0.9", "https://example.org/k") << UpdateState::current();
}

void UpdateCheckTest::silentFailureKeepsEarlierResult()
{
    QFETCH(QByteArray, firstFeed);
    QFETCH(UpdateState, earlier);

    FeedServer server;
    server.serve(feedPath, FeedServer::Mode::reply, ok(firstFeed));
    const auto center = centerFor(server.url(feedPath));
    center->check(true);
    awaitResult(*center);
    QCOMPARE(center->state(), earlier);

    // Takes the place of the first reply, so the same center now meets a failure.
    server.serve(feedPath, FeedServer::Mode::reply, FeedServer::response(500, {}));
    QSignalSpy changes(center.get(), &UpdateCenter::stateChanged);
    center->check(false);
    awaitResult(*center);
    QCOMPARE(center->state(), earlier);
    // The spy was made after the first check, so these two belong to the silent one: into
    // checking, then back to the earlier result.
    QCOMPARE(changes.count(), 2);
    // The second request proves that the silent check really went out and was not skipped because
    // a result was known.
    QCOMPARE(server.requests().size(), 2);
}

void UpdateCheckTest::oneCheckAtATime()
{
    FeedServer server;
    server.serve(feedPath, FeedServer::Mode::silent);
    // The silent server leaves the lookup pending, so there is time for more calls before 500 ms
    // end it as failed.
    const auto center = centerFor(server.url(feedPath), 500ms);
    QSignalSpy changes(center.get(), &UpdateCenter::stateChanged);

    center->check(true);
    // Once the request has arrived, the next two calls are sure to fall in the middle of a running
    // check.
    QTRY_COMPARE(server.requests().size(), 1);
    center->check(true);
    center->check(false);
    awaitResult(*center);

    // Failed and not idle: the silent call made in between did not turn the user's check into a
    // silent one.
    QCOMPARE(center->state(), UpdateState::failed());
    QCOMPARE(server.requests().size(), 1);
    // Into checking and on to failed; the two calls in between announced nothing.
    QCOMPARE(changes.count(), 2);
}

void UpdateCheckTest::requestAsksTheNetworkAsKovani()
{
    FeedServer server;
    server.serve(feedPath, FeedServer::Mode::reply, ok(feed("1.0.9", "https://example.org/k")));
    const auto center = centerFor(server.url(feedPath));
    center->check(true);
    awaitResult(*center);

    QCOMPARE(server.requests().size(), 1);
    const QByteArray head = server.requests().constFirst();
    QVERIFY2(head.startsWith(QByteArray("GET " + feedPath + " HTTP/1.1\r\n")), head.constData());
    QCOMPARE(FeedServer::header(head, "User-Agent"), "Kovani");
    // Tells caches on the way to ask the server again before they reuse a stored feed.
    QCOMPARE(FeedServer::header(head, "Cache-Control"), "no-cache");
}

// Each state has one row per language. Only an offered version gives the download title and the
// release entry any text; idle and checking leave the note empty too.
void UpdateCheckTest::texts_data()
{
    QTest::addColumn<UpdateState>("state");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("checkTitle");
    QTest::addColumn<QString>("downloadTitle");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("releaseEntry");

    const UpdateState offered =
        UpdateState::available("1.0.10", QUrl(QStringLiteral("https://example.org/k")));
    QTest::addRow("idle en") << UpdateState::idle() << false << "Check for Updates"
                             << ""
                             << ""
                             << "";
    QTest::addRow("idle zh") << UpdateState::idle() << true << "检查更新"
                             << ""
                             << ""
                             << "";
    QTest::addRow("checking en") << UpdateState::checking() << false << "Checking…"
                                 << ""
                                 << ""
                                 << "";
    QTest::addRow("checking zh") << UpdateState::checking() << true << "正在检查…"
                                 << ""
                                 << ""
                                 << "";
    QTest::addRow("current en") << UpdateState::current() << false << "Check for Updates"
                                << ""
                                << "This is the latest version."
                                << "";
    QTest::addRow("current zh") << UpdateState::current() << true << "检查更新"
                                << ""
                                << "已是最新版本。"
                                << "";
    // UpdateState::failed() carries no cause, so a bad status, an unusable body and a refused
    // connection all end in this one note.
    QTest::addRow("failed en") << UpdateState::failed() << false << "Check for Updates"
                               << ""
                               << "Couldn’t connect."
                               << "";
    QTest::addRow("failed zh") << UpdateState::failed() << true << "检查更新"
                               << ""
                               << "没能连上。"
                               << "";
    // The same words serve twice: the note ends with a full stop, the menu entry does not.
    QTest::addRow("available en") << offered << false << "Check for Updates"
                                  << "Download 1.0.10"
                                  << "Version 1.0.10 is available."
                                  << "Version 1.0.10 is available";
    QTest::addRow("available zh") << offered << true << "检查更新"
                                  << "下载 1.0.10"
                                  << "有新版本 1.0.10。"
                                  << "有新版本 1.0.10";
}

void UpdateCheckTest::texts()
{
    QFETCH(UpdateState, state);
    QFETCH(bool, chinese);

    // QTEST compares with the column of that name in the current row, so the names must match
    // those in texts_data().
    QTEST(state.checkTitle(chinese), "checkTitle");
    QTEST(state.downloadTitle(chinese), "downloadTitle");
    QTEST(state.note(chinese), "note");
    QTEST(state.releaseEntry(chinese), "releaseEntry");
}

void UpdateCheckTest::openReleaseOpensOnlyAnOfferedWebPage()
{
    OpenedUrls opened;
    // Catches https addresses inside the process, so opening the page offered below starts no
    // browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &opened, "open");
    FeedServer server;
    server.serve(feedPath, FeedServer::Mode::reply, ok(feed("1.1", "https://example.org/k")));
    const auto center = centerFor(server.url(feedPath));

    // Nothing has been checked yet, so there is no page to open and the call must do nothing.
    center->openRelease();
    QVERIFY(opened.urls.isEmpty());

    center->check(true);
    awaitResult(*center);
    center->openRelease();
    QCOMPARE(opened.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/k"))});
    // The handler is registered for the whole process, while its receiver lives only as long as
    // this function.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

QTEST_MAIN(UpdateCheckTest)
#include "tst_update_check.moc"
