/*
 * Checks how a wait condition reads PipeWire's graph: first its two rules alone, on nodes made by
 * hand, then whole waits, with no daemon and with a private one that real recorders use. In the
 * live tests the waits get a PipeWireNodes graph and apply their own rule to its nodes, so a
 * recorder can turn one wait active and leave another alone. PrivatePipeWire has to be built
 * before the graph, because its constructor sets the environment through which clients in this
 * process find the daemon. Changes arrive through the event loop, hence the polling checks with
 * timeouts.
 */
#include "platform/activity/PipeWireWait.h"

#include "platform/activity/PrivatePipeWire.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

// Lets a PipeWireNode travel inside a QVariant, which a column of the data table needs.
Q_DECLARE_METATYPE(PipeWireNode)

namespace {

// The process id the table treats as our own. It differs from the 1000 that node() gives by
// default, so only the row that passes it counts as ours.
constexpr qint64 ownProcess = 4242;

// The defaults describe a stream of some other program. The braces fill PipeWireNode by position,
// so their order has to follow the order of its fields.
PipeWireNode node(const QString& mediaClass, bool running, bool fromDevice = false,
                  qint64 processId = 1000, bool listensAside = false)
{
    return {mediaClass, QStringLiteral("node"), fromDevice, processId, running, listensAside};
}

// Reads the process id once and keeps it by value, so the rule can outlive this call. The
// recorders are child processes with ids of their own and therefore still count.
PipeWireWait::Rule captureRule()
{
    const qint64 own = QCoreApplication::applicationPid();
    return [own](const PipeWireNode& node) { return PipeWireWait::isCapture(node, own); };
}

} // namespace

class PipeWireWaitTest : public QObject {
    Q_OBJECT

private slots:
    void judgesNodes_data();
    void judgesNodes();
    void isUnavailableWithoutPipeWire();
    void followsARecorderAndTheDaemonLeavingAndComingBack();
    void leavesLevelMetersOut();
};

void PipeWireWaitTest::judgesNodes_data()
{
    QTest::addColumn<PipeWireNode>("node");
    QTest::addColumn<bool>("capture");
    QTest::addColumn<bool>("screenCast");

    // A source runs for its readers, a level meter among them: the readers say who they are.
    QTest::newRow("microphone in use") << node("Audio/Source", true, true) << false << false;
    QTest::newRow("program recording") << node("Stream/Input/Audio", true) << true << false;
    // Differs from the row above only in its process id, 4242, which is the one handed to
    // isCapture().
    QTest::newRow("own recording")
        << node("Stream/Input/Audio", true, false, ownProcess) << false << false;
    QTest::newRow("level meter or speaker recorder")
        << node("Stream/Input/Audio", true, false, 1000, true) << false << false;
    QTest::newRow("program with a corked stream")
        << node("Stream/Input/Audio", false) << false << false;
    // The device flag splits running Video/Source nodes: from a device it is a camera and counts
    // as capture, without one it is a screen cast.
    QTest::newRow("camera in use") << node("Video/Source", true, true) << true << false;
    QTest::newRow("camera unused") << node("Video/Source", false, true) << false << false;
    QTest::newRow("portal screen cast") << node("Video/Source", true) << false << true;
    QTest::newRow("paused screen cast") << node("Video/Source", false) << false << false;
    QTest::newRow("compositor screen cast") << node("Stream/Output/Video", true) << false << true;
    QTest::newRow("program reading pictures") << node("Stream/Input/Video", true) << false << false;
    QTest::newRow("sound playing") << node("Stream/Output/Audio", true) << false << false;
    QTest::newRow("speakers") << node("Audio/Sink", true, true) << false << false;
}

void PipeWireWaitTest::judgesNodes()
{
    QFETCH(PipeWireNode, node);
    QFETCH(bool, capture);
    QFETCH(bool, screenCast);
    QCOMPARE(PipeWireWait::isCapture(node, ownProcess), capture);
    QCOMPARE(PipeWireWait::isScreenCast(node), screenCast);
}

void PipeWireWaitTest::isUnavailableWithoutPipeWire()
{
    // A folder that exists but holds no socket, so that a PipeWire of the user's session is not
    // found in its place.
    QTemporaryDir empty;
    qputenv("PIPEWIRE_RUNTIME_DIR", empty.path().toUtf8());
    PipeWireNodes graph;
    PipeWireWait wait(graph, &PipeWireWait::isScreenCast, UnavailableReason::noPipeWire);
    // No event loop runs between the constructors and these checks, so a failed connection must be
    // known as soon as they return.
    QVERIFY(!graph.isConnected());
    QVERIFY(!wait.isAvailable());
    QCOMPARE(wait.unavailableReason(), UnavailableReason::noPipeWire);
    QVERIFY(!wait.isActive());
}

void PipeWireWaitTest::followsARecorderAndTheDaemonLeavingAndComingBack()
{
    // Declared first and so destroyed last: the graph and the waits go while their daemon still
    // exists.
    PrivatePipeWire pipewire;
    if (!pipewire.missingTool().isEmpty())
        QSKIP(qPrintable(pipewire.missingTool()));
    QVERIFY2(pipewire.failure().isEmpty(), qPrintable(pipewire.failure()));

    PipeWireNodes graph;
    // Two waits on one graph, each with its own rule and its own reason to give when PipeWire is
    // away.
    PipeWireWait call(graph, captureRule(), UnavailableReason::noSoundServer);
    PipeWireWait screenShare(graph, &PipeWireWait::isScreenCast, UnavailableReason::noPipeWire);
    QVERIFY(call.isAvailable());
    QCOMPARE(call.unavailableReason(), UnavailableReason::none);
    QVERIFY(!call.isActive());

    // Counts the changes from here on. Exactly 1 after the start and 2 after the end also proves
    // that the state did not flicker in between.
    QSignalSpy callChanges(&call, &WaitCondition::activeChanged);
    QTemporaryDir recording;
    auto recorder = pipewire.start(
        QStringLiteral("pw-record"),
        {QStringLiteral("--target"), QStringLiteral("microphone"), recording.filePath("take.wav")});
    QVERIFY(recorder);
    QTRY_VERIFY_WITH_TIMEOUT(call.isActive(), 15000);
    QCOMPARE(callChanges.size(), 1);
    QVERIFY(!screenShare.isActive());

    // Destroying the process ends the recorder, and its stream leaves the graph.
    recorder.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!call.isActive(), 10000);
    QCOMPARE(callChanges.size(), 2);

    QSignalSpy availability(&call, &WaitCondition::availabilityChanged);
    recorder = pipewire.start(
        QStringLiteral("pw-record"),
        {QStringLiteral("--target"), QStringLiteral("microphone"), recording.filePath("take.wav")});
    QTRY_VERIFY_WITH_TIMEOUT(call.isActive(), 15000);
    // Stopped while the recorder still runs, so the wait has to drop its active state together
    // with its availability.
    pipewire.stopDaemon();
    QTRY_VERIFY_WITH_TIMEOUT(!call.isAvailable(), 10000);
    QCOMPARE(availability.size(), 1);
    QVERIFY(!call.isActive());
    QVERIFY(!screenShare.isAvailable());
    QCOMPARE(screenShare.unavailableReason(), UnavailableReason::noPipeWire);

    // PipeWire back: the graph is followed again.
    QVERIFY(pipewire.restartDaemon());
    QTRY_VERIFY_WITH_TIMEOUT(call.isAvailable(), 10000);
    QCOMPARE(availability.size(), 2);
    // The old process object is destroyed only after the new recorder has been started and
    // assigned, so the new one writes to a file of its own.
    recorder = pipewire.start(QStringLiteral("pw-record"),
                              {QStringLiteral("--target"), QStringLiteral("microphone"),
                               recording.filePath("again.wav")});
    QTRY_VERIFY_WITH_TIMEOUT(call.isActive(), 15000);
}

void PipeWireWaitTest::leavesLevelMetersOut()
{
    PrivatePipeWire pipewire(PrivatePipeWire::Pulse::with);
    if (!pipewire.missingTool().isEmpty())
        QSKIP(qPrintable(pipewire.missingTool()));
    QVERIFY2(pipewire.failure().isEmpty(), qPrintable(pipewire.failure()));
    PipeWireNodes graph;
    PipeWireWait call(graph, captureRule(), UnavailableReason::noSoundServer);

    // A sound panel's meter, through PipeWire's PulseAudio server.
    auto meter = pipewire.start(QStringLiteral(KOVANI_PULSE_RECORDER),
                                {QStringLiteral("microphone"), QStringLiteral("meter")});
    QVERIFY(meter);
    // The recorder prints this once the server has its stream, so the wait below is not spent on
    // its start.
    QCOMPARE(meter->readLine(10000), QByteArray("ready"));
    // The meter must be seen running before the next check. Otherwise the wait could be inactive
    // merely because the node had not arrived yet.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::any_of(graph.nodes().cbegin(), graph.nodes().cend(),
                    [](const PipeWireNode& node) { return node.listensAside && node.running; }),
        10000);
    QVERIFY(!call.isActive());

    // The same program as an ordinary recorder. It shows that the wait does react in this setup,
    // so the meter was left out by the rule.
    auto recorder = pipewire.start(QStringLiteral(KOVANI_PULSE_RECORDER),
                                   {QStringLiteral("microphone"), QStringLiteral("running")});
    QVERIFY(recorder);
    QTRY_VERIFY_WITH_TIMEOUT(call.isActive(), 10000);
}

QTEST_GUILESS_MAIN(PipeWireWaitTest)
#include "PipeWireWaitTest.moc"
