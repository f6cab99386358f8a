/*
 * Drives RestHotKey through installing, retrying, pressing and uninstalling, mostly against a fake
 * grab that fails a set number of times. The fake writes its calls and their times into a
 * FakeGrabLog, and the tests compare that log with what the hot key reports about itself. Retries
 * and actions arrive through the event loop, so the tests wait for them instead of checking right
 * after the call.
 */
#include "app/RestHotKey.h"

#include "FakeHotKeyGrab.h"
#include "platform/x11/HotKeyGrab.h"

#include <QGuiApplication>
#include <QTest>

#include <memory>

namespace {

// A coarse timer may fire up to 5 % early; a loaded machine makes it late.
constexpr qint64 earlyMs = 100;
constexpr qint64 lateMs = 400;
// Longer than one retry delay, so a retry that should not come would have come.
constexpr int pastNextRetryMs = 700;
// The ninth attempt is due at 1600 ms and may come 400 ms late, so this leaves 600 ms to spare.
constexpr int chainRunsOutMs = 2600;

// Launching grabs twice at once, then the retries come in pairs 400 ms apart, with a single one
// left at 1600.
const QList<qint64> nineAttemptsMs{0, 0, 400, 400, 800, 800, 1200, 1200, 1600};

} // namespace

class RestHotKeyTest : public QObject {
    Q_OBJECT

private slots:
    void launchRetriesUntilRegistered_data();
    void launchRetriesUntilRegistered();
    void failedRegistrationKeepsTheHandler();
    void attemptsAreNeverReset();
    void pressRunsTheActionOnALaterTurn();
    void installWithoutXFailsAndGivesUp();
};

void RestHotKeyTest::launchRetriesUntilRegistered_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QList<qint64>>("grabTimesMs");
    // The attempts column counts failed grabs: a free key is grabbed twice and leaves 0, while
    // eight failures take nine grabs and leave 8.
    QTest::addRow("free") << 0 << 0 << true << QList<qint64>{0, 0};
    // The first chain's retry finds the key registered by the second launch install.
    QTest::addRow("first try taken") << 1 << 1 << true << QList<qint64>{0, 0};
    QTest::addRow("both launch tries taken") << 2 << 2 << true << QList<qint64>{0, 0, 400};
    QTest::addRow("free on the last retry") << 8 << 8 << true << nineAttemptsMs;
    QTest::addRow("taken for good") << 100 << 9 << false << nineAttemptsMs;
}

void RestHotKeyTest::launchRetriesUntilRegistered()
{
    QFETCH(int, failures);
    QFETCH(int, attempts);
    QFETCH(bool, registered);
    QFETCH(QList<qint64>, grabTimesMs);
    // Declared before the hot key because the fake grab keeps a reference to it, so the log has to
    // be destroyed last.
    FakeGrabLog log(failures);
    RestHotKey hotKey(std::make_unique<FakeHotKeyGrab>(log), [] {});

    hotKey.installAtLaunch();
    QTRY_COMPARE_WITH_TIMEOUT(log.grabTimesMs.size(), grabTimesMs.size(), chainRunsOutMs);
    QTest::qWait(pastNextRetryMs);

    // Compared again after the wait, since a surplus grab would have been logged by now. Equal
    // sizes also keep the indexing below in range.
    QCOMPARE(log.grabTimesMs.size(), grabTimesMs.size());
    for (qsizetype i = 0; i < grabTimesMs.size(); ++i) {
        // An attempt due at 400 ms passes anywhere from 300 to 800 ms.
        QVERIFY2(log.grabTimesMs[i] >= grabTimesMs[i] - earlyMs &&
                     log.grabTimesMs[i] <= grabTimesMs[i] + lateMs,
                 qPrintable(QStringLiteral("attempt %1 at %2 ms").arg(i).arg(log.grabTimesMs[i])));
    }
    QCOMPARE(hotKey.attempts(), attempts);
    QCOMPARE(hotKey.hotKeyRegistered(), registered);
    QVERIFY(hotKey.handlerInstalled());
    // The launch reinstall removed the first handler before putting in the second.
    QCOMPARE(log.listens, 2);
    QCOMPARE(log.stops, 1);
}

void RestHotKeyTest::failedRegistrationKeepsTheHandler()
{
    FakeGrabLog log(1);
    RestHotKey hotKey(std::make_unique<FakeHotKeyGrab>(log), [] {});

    hotKey.install();
    QVERIFY(hotKey.handlerInstalled());
    QVERIFY(!hotKey.hotKeyRegistered());
    QCOMPARE(hotKey.attempts(), 1);

    QTRY_VERIFY(hotKey.hotKeyRegistered());
    // Installing again while registered must change nothing: still one listen, and two grabs from
    // the failed try and its retry.
    hotKey.install();
    QCOMPARE(log.listens, 1);
    QCOMPARE(log.grabTimesMs.size(), 2);

    hotKey.uninstall();
    QVERIFY(!hotKey.hotKeyRegistered());
    QVERIFY(!hotKey.handlerInstalled());
    QCOMPARE(log.ungrabs, 1);
    QCOMPARE(log.stops, 1);
}

void RestHotKeyTest::attemptsAreNeverReset()
{
    FakeGrabLog log(100);
    RestHotKey hotKey(std::make_unique<FakeHotKeyGrab>(log), [] {});
    hotKey.installAtLaunch();
    QTRY_COMPARE_WITH_TIMEOUT(hotKey.attempts(), 9, chainRunsOutMs);

    hotKey.uninstall();
    hotKey.installAtLaunch();
    QTest::qWait(pastNextRetryMs);
    // The second launch adds its two immediate failures to the nine. With the count already past
    // the point where retrying stops, no further grab may follow during the wait.
    QCOMPARE(hotKey.attempts(), 11);
    QCOMPARE(log.grabTimesMs.size(), 11);
}

void RestHotKeyTest::pressRunsTheActionOnALaterTurn()
{
    FakeGrabLog log;
    int actions = 0;
    RestHotKey hotKey(std::make_unique<FakeHotKeyGrab>(log), [&actions] { ++actions; });
    hotKey.install();

    log.press();
    log.press();
    // The action must not run inside the press itself; both presses are still pending here.
    QCOMPARE(actions, 0);
    QTRY_COMPARE(actions, 2);
    // One more round of events would bring out a surplus action.
    QCoreApplication::processEvents();
    QCOMPARE(actions, 2);
}

void RestHotKeyTest::installWithoutXFailsAndGivesUp()
{
    int actions = 0;
    // The real grab replaces the fake one, and the test passes just where it cannot register. The
    // failure must follow the same course as a taken key: nine attempts, then silence.
    RestHotKey hotKey(createSystemHotKeyGrab(), [&actions] { ++actions; });

    hotKey.installAtLaunch();
    QVERIFY(!hotKey.hotKeyRegistered());
    QTRY_COMPARE_WITH_TIMEOUT(hotKey.attempts(), 9, chainRunsOutMs);
    QTest::qWait(pastNextRetryMs);
    QCOMPARE(hotKey.attempts(), 9);
    QVERIFY(!hotKey.hotKeyRegistered());
    hotKey.uninstall();
    QCOMPARE(actions, 0);
}

QTEST_MAIN(RestHotKeyTest)
#include "RestHotKeyTest.moc"
