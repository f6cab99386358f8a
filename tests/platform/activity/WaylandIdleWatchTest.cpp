/*
 * Checks a watch for idle time on Wayland against a fake compositor that can lack the idle
 * protocol, go idle or active on command, and vanish. The threshold given to the watch should
 * reach the compositor in milliseconds, and the compositor's idle and active events should come
 * back as idleStarted and idleEnded. The environment has to point at the right compositor, or at
 * none, before the watch is made. Both sides need the event loop, so results are polled or
 * awaited.
 */
#include "platform/activity/WaylandIdleWatch.h"

#include "platform/activity/FakeIdleCompositor.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace std::chrono_literals;

class WaylandIdleWatchTest : public QObject {
    Q_OBJECT

private slots:
    void isUnavailableWithoutTheProtocol_data();
    void isUnavailableWithoutTheProtocol();
    void reportsAnIdleSpell();
    void anotherThresholdReplacesTheNotification();
    void endsTheSpellWhenTheCompositorGoes();

private:
    static void waitUntilAvailable(WaylandIdleWatch& watch);
};

void WaylandIdleWatchTest::waitUntilAvailable(WaylandIdleWatch& watch)
{
    // A new watch is not available at once: it first has to hear from the compositor what it
    // offers.
    QTRY_VERIFY_WITH_TIMEOUT(watch.isAvailable(), 5000);
    QCOMPARE(watch.unavailableReason(), UnavailableReason::none);
}

void WaylandIdleWatchTest::isUnavailableWithoutTheProtocol_data()
{
    QTest::addColumn<bool>("compositor");
    QTest::newRow("no compositor") << false;
    QTest::newRow("compositor without the protocol") << true;
}

void WaylandIdleWatchTest::isUnavailableWithoutTheProtocol()
{
    QFETCH(bool, compositor);
    // Only one of the two rows needs a compositor. Declared before the watch, it also outlives it.
    std::optional<FakeIdleCompositor> server;
    QTemporaryDir empty;
    if (compositor) {
        server.emplace(FakeIdleCompositor::Protocol::without);
        QVERIFY(server->isRunning());
    } else {
        // An empty folder and a name no compositor uses, so the watch cannot reach the one of the
        // user's session.
        qputenv("XDG_RUNTIME_DIR", empty.path().toUtf8());
        qputenv("WAYLAND_DISPLAY", "wayland-absent");
    }
    WaylandIdleWatch watch;
    QSignalSpy availability(&watch, &IdleWatch::availabilityChanged);
    QVERIFY(availability.wait(5000));
    QVERIFY(!watch.isAvailable());
    QCOMPARE(watch.unavailableReason(), UnavailableReason::desktopDoesNotTell);
    // A threshold may be set while the watch is unavailable. Nothing is checked afterwards:
    // getting through the call is the test.
    watch.setThreshold(1min);
}

void WaylandIdleWatchTest::reportsAnIdleSpell()
{
    FakeIdleCompositor server(FakeIdleCompositor::Protocol::with);
    QVERIFY(server.isRunning());
    WaylandIdleWatch watch;
    // Set before the watch is available, so it has to be remembered and sent later: 5 minutes are
    // 5 × 60 × 1000 = 300000 ms.
    watch.setThreshold(5min);
    waitUntilAvailable(watch);
    QTRY_COMPARE(server.timeouts(), QList<quint32>{300000});

    QSignalSpy started(&watch, &IdleWatch::idleStarted);
    QSignalSpy ended(&watch, &IdleWatch::idleEnded);
    server.makeIdle();
    QTRY_COMPARE(started.size(), 1);
    // The signal carries the threshold that was reached, in seconds.
    QCOMPARE(started[0][0].value<std::chrono::seconds>(), 5min);
    QCOMPARE(ended.size(), 0);
    server.makeActive();
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(started.size(), 1);
}

void WaylandIdleWatchTest::anotherThresholdReplacesTheNotification()
{
    FakeIdleCompositor server(FakeIdleCompositor::Protocol::with);
    WaylandIdleWatch watch;
    waitUntilAvailable(watch);
    // Being available is not enough to ask the compositor for anything; that takes a threshold.
    QCOMPARE(server.timeouts(), QList<quint32>{});
    watch.setThreshold(20s);
    QTRY_COMPARE(server.timeouts(), QList<quint32>{20000});
    watch.setThreshold(10min);
    // The whole list is compared, so 600000 must stand alone: the earlier 20000 has to be gone,
    // not merely joined by a second entry.
    QTRY_COMPARE(server.timeouts(), QList<quint32>{600000});
}

void WaylandIdleWatchTest::endsTheSpellWhenTheCompositorGoes()
{
    // Held by pointer so that the compositor can be destroyed while the watch lives on.
    auto server = std::make_unique<FakeIdleCompositor>(FakeIdleCompositor::Protocol::with);
    WaylandIdleWatch watch;
    watch.setThreshold(1min);
    waitUntilAvailable(watch);
    QTRY_COMPARE(server->timeouts().size(), 1);
    QSignalSpy ended(&watch, &IdleWatch::idleEnded);
    QSignalSpy started(&watch, &IdleWatch::idleStarted);
    server->makeIdle();
    QTRY_COMPARE(started.size(), 1);

    // Goes in the middle of an idle spell, with no word that the user is active again.
    server.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!watch.isAvailable(), 5000);
    QCOMPARE(watch.unavailableReason(), UnavailableReason::desktopDoesNotTell);
    // Checked without waiting, so idleEnded must be out by the time the watch shows as
    // unavailable. A listener is not left in a spell that nobody would end.
    QCOMPARE(ended.size(), 1);
}

QTEST_GUILESS_MAIN(WaylandIdleWatchTest)
#include "WaylandIdleWatchTest.moc"
