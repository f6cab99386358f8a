/*
 * Checks a wait that follows recording streams on a PulseAudio server, first with a socket path
 * where nobody listens, then with PipeWire's PulseAudio server and real recorder programs. The
 * server is found through PULSE_SERVER, which has to be set before the wait is made: the first
 * test does it itself, the second leaves it to PrivatePipeWire. The connection is made in the
 * background, so both tests let the event loop run before they judge the wait.
 */
#include "platform/activity/PulseCaptureWait.h"

#include "platform/activity/PrivatePipeWire.h"

#include <QSignalSpy>
#include <QTest>

class PulseCaptureWaitTest : public QObject {
    Q_OBJECT

private slots:
    void isUnavailableWithoutAServer();
    void followsStreamsThatAreNotCorked();
};

void PulseCaptureWaitTest::isUnavailableWithoutAServer()
{
    QTemporaryDir empty;
    qputenv("PULSE_SERVER", ("unix:" + empty.filePath("native")).toUtf8());
    PulseCaptureWait wait;
    QSignalSpy availability(&wait, &WaitCondition::availabilityChanged);
    // The event loop has not run yet, so the failure is still unknown and no reason is given. The
    // spy is already in place to catch the news.
    QCOMPARE(wait.unavailableReason(), UnavailableReason::none);
    QVERIFY(availability.wait(5000));
    QVERIFY(!wait.isAvailable());
    QCOMPARE(wait.unavailableReason(), UnavailableReason::noSoundServer);
    QVERIFY(!wait.isActive());
}

void PulseCaptureWaitTest::followsStreamsThatAreNotCorked()
{
    PrivatePipeWire pipewire(PrivatePipeWire::Pulse::with);
    if (!pipewire.missingTool().isEmpty())
        QSKIP(qPrintable(pipewire.missingTool()));
    QVERIFY2(pipewire.failure().isEmpty(), qPrintable(pipewire.failure()));

    PulseCaptureWait wait;
    QTRY_VERIFY_WITH_TIMEOUT(wait.isAvailable(), 10000);
    QVERIFY(!wait.isActive());
    // Made after the wait has settled, so it counts only what the recorders cause.
    QSignalSpy changes(&wait, &WaitCondition::activeChanged);

    auto corked = pipewire.start(QStringLiteral(KOVANI_PULSE_RECORDER),
                                 {QStringLiteral("microphone"), QStringLiteral("corked")});
    QVERIFY(corked);
    QCOMPARE(corked->readLine(10000), QByteArray("ready"));
    // Give an event that would wrongly count the corked stream the time to arrive.
    QTest::qWait(500);
    QVERIFY(!wait.isActive());
    QCOMPARE(changes.size(), 0);

    // The corked recorder stays alive beside this one, so the single change must come from the
    // running stream.
    auto running = pipewire.start(QStringLiteral(KOVANI_PULSE_RECORDER),
                                  {QStringLiteral("microphone"), QStringLiteral("running")});
    QVERIFY(running);
    QTRY_VERIFY_WITH_TIMEOUT(wait.isActive(), 10000);
    QCOMPARE(changes.size(), 1);

    // Only the running stream ends. The corked one is still there and must not keep the wait
    // active.
    running.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!wait.isActive(), 10000);
    QCOMPARE(changes.size(), 2);
}

QTEST_GUILESS_MAIN(PulseCaptureWaitTest)
#include "PulseCaptureWaitTest.moc"
