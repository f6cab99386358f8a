/*
 * Checks which idle source a desktop gets and what ActivityWatches offers with and without
 * services behind it. The choice is a plain function of desktop name and display type, tested as a
 * table. The other two tests build whole objects: one leads the lookups to places where nothing
 * runs and waits for the reasons given, the other starts a private PipeWire. The environment
 * variables set on the way last for the rest of the process.
 */
#include "platform/activity/ActivityWatches.h"

#include "engine/IdleWatch.h"
#include "engine/WaitCondition.h"
#include "platform/PrivateBus.h"
#include "platform/activity/PrivatePipeWire.h"

#include <QSignalSpy>
#include <QTest>

#include <array>

// Needed for the enum to be a column of the test data and to be read back with QFETCH.
Q_DECLARE_METATYPE(ActivityWatches::IdleSource)

class ActivityWatchesTest : public QObject {
    Q_OBJECT

private slots:
    void choosesTheIdleSource_data();
    void choosesTheIdleSource();
    void offersNothingWithoutServices();
    void seesCallsThroughPipeWireWhereItRuns();
};

void ActivityWatchesTest::choosesTheIdleSource_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<ActivityWatches::IdleSource>("source");

    // The desktop name can be a list separated by colons, so GNOME has to be found inside it and
    // not by comparing the whole string. GNOME gets the same source with Wayland and without; for
    // KDE the display type decides.
    QTest::newRow("GNOME on Wayland")
        << "ubuntu:GNOME" << true << ActivityWatches::IdleSource::mutter;
    QTest::newRow("GNOME on X11") << "GNOME" << false << ActivityWatches::IdleSource::mutter;
    QTest::newRow("KDE on Wayland") << "KDE" << true << ActivityWatches::IdleSource::wayland;
    QTest::newRow("sway") << "sway" << true << ActivityWatches::IdleSource::wayland;
    QTest::newRow("KDE on X11") << "KDE" << false << ActivityWatches::IdleSource::elsewhere;
    QTest::newRow("window manager alone") << "" << false << ActivityWatches::IdleSource::elsewhere;
}

void ActivityWatchesTest::choosesTheIdleSource()
{
    QFETCH(QString, desktop);
    QFETCH(bool, wayland);
    QFETCH(ActivityWatches::IdleSource, source);
    QCOMPARE(ActivityWatches::idleSourceFor({desktop, wayland}), source);
}

void ActivityWatchesTest::offersNothingWithoutServices()
{
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    QTemporaryDir empty;
    // These variables lead the PipeWire, PulseAudio and Wayland clients into an empty folder, so
    // services of the machine running the test are not found. They have to be set before the
    // watches are created.
    qputenv("PIPEWIRE_RUNTIME_DIR", empty.path().toUtf8());
    qputenv("PULSE_SERVER", ("unix:" + empty.filePath("native")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", empty.path().toUtf8());
    qputenv("WAYLAND_DISPLAY", "wayland-absent");
    const QDBusConnection connection =
        QDBusConnection::connectToBus(bus.address(), QStringLiteral("nothing"));

    // Both are Wayland sessions, but the first takes the Mutter source and the second the Wayland
    // one. Each has to end with the same reason.
    const std::array<ActivityWatches::Session, 2> sessions{
        {{QStringLiteral("GNOME"), true}, {QStringLiteral("KDE"), true}}};
    for (const ActivityWatches::Session& session : sessions) {
        ActivityWatches watches(connection, session);
        QVERIFY(watches.idleWatch());
        // Whether a service is there turns out only after the event loop has run, hence the waits.
        // The screen share reason is compared without one, after the sound server's has come in.
        QTRY_COMPARE_WITH_TIMEOUT(watches.idleWatch()->unavailableReason(),
                                  UnavailableReason::desktopDoesNotTell, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(watches.callWait()->unavailableReason(),
                                  UnavailableReason::noSoundServer, 5000);
        QCOMPARE(watches.screenShareWait()->unavailableReason(), UnavailableReason::noPipeWire);
        QVERIFY(!watches.callWait()->isActive());
        QVERIFY(!watches.screenShareWait()->isActive());
    }
    ActivityWatches x11(connection, {QStringLiteral("openbox"), false});
    // An X11 desktop without a known source gets no idle watch at all, so callers have to expect
    // null here and not an object that is unavailable.
    QVERIFY(!x11.idleWatch());
    QDBusConnection::disconnectFromBus(QStringLiteral("nothing"));
}

void ActivityWatchesTest::seesCallsThroughPipeWireWhereItRuns()
{
    PrivatePipeWire pipewire;
    // A tool that is not installed skips the test, while a PipeWire that fails to start makes it
    // fail.
    if (!pipewire.missingTool().isEmpty())
        QSKIP(qPrintable(pipewire.missingTool()));
    QVERIFY2(pipewire.failure().isEmpty(), qPrintable(pipewire.failure()));
    // No PulseAudio server runs: a call is seen through PipeWire, known at once.
    ActivityWatches watches(QDBusConnection(QString()), {QString(), false});
    QVERIFY(watches.callWait()->isAvailable());
    QVERIFY(watches.screenShareWait()->isAvailable());
}

QTEST_GUILESS_MAIN(ActivityWatchesTest)
#include "ActivityWatchesTest.moc"
