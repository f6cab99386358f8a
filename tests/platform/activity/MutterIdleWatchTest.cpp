/*
 * Tests MutterIdleWatch over a private bus, with FakeIdleMonitor as the served object and a
 * BusPeer as the process owning Mutter's name. The client registers its watches by calls to the
 * monitor, and the test reads their ids there and fires them by hand as WatchFired signals.
 * serveMonitor has to run before a test fires anything, as it creates the monitor and waits for
 * the idle watch. Besides a plain idle spell, the tests cover a changed threshold, signals from a
 * stranger and a Mutter that leaves and returns.
 */
#include "platform/activity/MutterIdleWatch.h"

#include "platform/BusPeer.h"
#include "platform/PrivateBus.h"
#include "platform/activity/FakeIdleMonitor.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QString service = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString path = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");

// The signal carries just the watch's id, the number that AddIdleWatch or AddUserActiveWatch
// returned.
BusPeer::Signal fired(uint watch)
{
    return {path, service, QStringLiteral("WatchFired"), {watch}};
}

} // namespace

class MutterIdleWatchTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void isUnavailableWithoutMutter();
    void reportsAnIdleSpell();
    void anotherThresholdReplacesTheWatch();
    void ignoresWatchesFiredByOthers();
    void followsMutterLeavingAndComingBack();

private:
    // Serves a new idle monitor on the bus and waits until the watch has set its idle watch.
    void serveMonitor(MutterIdleWatch& watch);

    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<QDBusConnection> m_client;
    std::unique_ptr<BusPeer> m_mutter;
    std::unique_ptr<FakeIdleMonitor> m_monitor;
};

void MutterIdleWatchTest::init()
{
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY(m_bus->isRunning());
    m_client = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("client")));
    QVERIFY(m_client->isConnected());
}

void MutterIdleWatchTest::cleanup()
{
    // The peer serves the monitor, so it goes before the monitor does. The bus stops last, after
    // both connections to it have been given up.
    m_mutter.reset();
    m_monitor.reset();
    m_client.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    m_bus.reset();
}

void MutterIdleWatchTest::serveMonitor(MutterIdleWatch& watch)
{
    // Starts from an empty monitor whose ids count from 1 again. After a restart the client
    // therefore cannot go on using an id from before.
    m_monitor = std::make_unique<FakeIdleMonitor>();
    m_mutter = std::make_unique<BusPeer>(m_bus->address());
    QVERIFY(m_mutter->serve(m_monitor.get(), path, service));
    QTRY_VERIFY_WITH_TIMEOUT(watch.isAvailable(), 5000);
    // Being available does not mean that the watch is set: AddIdleWatch is a further call over the
    // bus, so it gets a wait of its own.
    QTRY_COMPARE(m_monitor->idleWatches.size(), 1);
}

void MutterIdleWatchTest::isUnavailableWithoutMutter()
{
    MutterIdleWatch watch(*m_client);
    QSignalSpy availability(&watch, &IdleWatch::availabilityChanged);
    QVERIFY(!watch.isAvailable());
    // Right after creation the bus has not answered yet. The watch is unavailable but gives no
    // reason, and so differs from one that knows Mutter is absent.
    QCOMPARE(watch.unavailableReason(), UnavailableReason::none);
    // The signal also tells of a new reason: it comes although isAvailable is false before and
    // after.
    QVERIFY(availability.wait(5000));
    QVERIFY(!watch.isAvailable());
    QCOMPARE(watch.unavailableReason(), UnavailableReason::desktopDoesNotTell);
}

void MutterIdleWatchTest::reportsAnIdleSpell()
{
    MutterIdleWatch watch(*m_client);
    // Set while no Mutter is there, so the watch has to remember it and register it later: 5
    // minutes become 300000 ms.
    watch.setThreshold(5min);
    serveMonitor(watch);
    QCOMPARE(m_monitor->idleWatches.first(), 300000u);

    QSignalSpy started(&watch, &IdleWatch::idleStarted);
    QSignalSpy ended(&watch, &IdleWatch::idleEnded);
    // The threshold was set after input stopped: the time away is longer.
    m_monitor->idleTimeMs = 420500;
    m_mutter->emitSignal(fired(m_monitor->idleWatches.firstKey()));
    QTRY_COMPARE(started.size(), 1);
    // The idle time is asked from the monitor and cut to whole seconds: 420500 ms give 420 s, not
    // the 300 s of the threshold.
    QCOMPARE(started[0][0].value<std::chrono::seconds>(), 420s);
    // The idle watch tells only of the start. To learn of the end, the client adds a user-active
    // watch once the spell has begun.
    QTRY_COMPARE(m_monitor->activeWatches.size(), 1);
    QCOMPARE(ended.size(), 0);

    m_mutter->emitSignal(fired(m_monitor->activeWatches.first()));
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(started.size(), 1);
    // The idle watch stays for the next spell.
    QCOMPARE(m_monitor->idleWatches.size(), 1);
}

void MutterIdleWatchTest::anotherThresholdReplacesTheWatch()
{
    MutterIdleWatch watch(*m_client);
    watch.setThreshold(20s);
    serveMonitor(watch);
    const uint first = m_monitor->idleWatches.firstKey();
    watch.setThreshold(5min);
    // Follows the previous change without the event loop running in between, so two replacements
    // overlap. Only the last may remain, with 600000 ms, and the watch for 5 minutes must not be
    // left behind.
    watch.setThreshold(10min);
    QTRY_VERIFY(!m_monitor->idleWatches.contains(first));
    QTRY_COMPARE(m_monitor->idleWatches.size(), 1);
    QCOMPARE(m_monitor->idleWatches.first(), 600000u);

    // The first watch, had it fired before its removal arrived, starts nothing.
    QSignalSpy started(&watch, &IdleWatch::idleStarted);
    m_mutter->emitSignal(fired(first));
    // Gives the signal time to arrive and be handled; otherwise a count of zero could just mean
    // that it was still on its way.
    settle(*m_client);
    QCoreApplication::processEvents();
    QCOMPARE(started.size(), 0);
}

void MutterIdleWatchTest::ignoresWatchesFiredByOthers()
{
    MutterIdleWatch watch(*m_client);
    watch.setThreshold(1min);
    serveMonitor(watch);
    QSignalSpy started(&watch, &IdleWatch::idleStarted);
    BusPeer stranger(m_bus->address());
    // Has the same id, path and interface as the real signal, so only the sender can tell them
    // apart.
    stranger.emitSignal(fired(m_monitor->idleWatches.firstKey()));
    settle(*m_client);
    QCoreApplication::processEvents();
    QCOMPARE(started.size(), 0);
    // The same watch fired by Mutter itself starts the idle time.
    m_mutter->emitSignal(fired(m_monitor->idleWatches.firstKey()));
    QTRY_COMPARE(started.size(), 1);
}

void MutterIdleWatchTest::followsMutterLeavingAndComingBack()
{
    MutterIdleWatch watch(*m_client);
    watch.setThreshold(1min);
    serveMonitor(watch);
    QSignalSpy started(&watch, &IdleWatch::idleStarted);
    QSignalSpy ended(&watch, &IdleWatch::idleEnded);
    m_mutter->emitSignal(fired(m_monitor->idleWatches.firstKey()));
    QTRY_COMPARE(started.size(), 1);

    // Gone during a spell: the spell ends, as nobody can say when input comes back.
    m_mutter.reset();
    QTRY_VERIFY(!watch.isAvailable());
    QCOMPARE(watch.unavailableReason(), UnavailableReason::desktopDoesNotTell);
    // Compared without waiting: once the watch shows itself as unavailable, the end of the spell
    // must already have been reported.
    QCOMPARE(ended.size(), 1);

    // A new Mutter gets the watch again.
    serveMonitor(watch);
    // The threshold was not set again, so the watch has kept it: 1 minute arrives at the new
    // monitor as 60000 ms.
    QCOMPARE(m_monitor->idleWatches.first(), 60000u);
}

// A QCoreApplication is enough, as everything here goes over D-Bus and the event loop.
QTEST_GUILESS_MAIN(MutterIdleWatchTest)
#include "MutterIdleWatchTest.moc"
