/*
 * Checks which calls a DBusNotifier sends to a notification server, in what order and with which
 * ids, and when it forgets an id. All of it happens on a private bus: initTestCase points the
 * session bus address there, the notifiers use that session connection, and the tests set up fake
 * servers that record what arrives. Answers come through the event loop, so most checks wait with
 * QTRY macros, and a check that something did not happen first waits for a later message to
 * arrive.
 */
#include "platform/dbus/DBusNotifier.h"

#include "platform/FakeNotificationServer.h"
#include "platform/PrivateBus.h"
#include "status/StatusTexts.h"
#include "support/ModelRig.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using Closer = std::function<void(AppModel&, TestClock&)>;
// Test columns store their values as meta types, which lets a row carry a function.
Q_DECLARE_METATYPE(Closer)

namespace {

// In order of arrival. A 0 asks for a new notification, any other number for replacing the one
// with that id.
QList<uint> replacedIds(const FakeNotificationServer& server)
{
    QList<uint> ids;
    for (const auto& notify : server.notifies)
        ids << notify.replacesId;
    return ids;
}

// A QSet has no fixed order, so its ids are sorted before they are compared with a list.
QList<uint> sorted(const QSet<uint>& ids)
{
    QList<uint> list(ids.begin(), ids.end());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

class DBusNotifierTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void replacesTheKindsLastNotification();
    void withdrawClosesIt();
    void ordersCallsWhileTheServerHasNotAnswered_data();
    void ordersCallsWhileTheServerHasNotAnswered();
    void forgetsWhatTheServerClosed();
    void forgetsIdsOfAServerThatLeft();
    void deniedWhenNoServerAnswers_data();
    void deniedWhenNoServerAnswers();
    void followsTheModelsRests_data();
    void followsTheModelsRests();

private:
    PrivateBus m_bus;
};

void DBusNotifierTest::initTestCase()
{
    QVERIFY2(m_bus.isRunning(), "dbus-daemon did not start");
    // Has to come before the first use of sessionBus(), which connects once and then keeps handing
    // out the same connection. Set later, the tests would talk to the desktop's real server.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void DBusNotifierTest::replacesTheKindsLastNotification()
{
    FakeNotificationServer server(m_bus.address());
    QVERIFY(server.isServing());
    DBusNotifier notifier(QDBusConnection::sessionBus());

    notifier.post(ReminderKind::eyes, QStringLiteral("Look far"), QStringLiteral("Eye body"));
    // Waits for the answer, so that the next post already knows the id it replaces.
    QTRY_COMPARE(notifier.notificationId(ReminderKind::eyes), 1u);
    notifier.post(ReminderKind::eyes, QStringLiteral("Look farther"), QStringLiteral("Eye body"));
    notifier.post(ReminderKind::stand, QStringLiteral("Stand up"), QStringLiteral("Stand body"));
    QTRY_COMPARE(notifier.notificationId(ReminderKind::stand), 2u);

    // The second eyes post replaces 1. The stand post starts with 0, because each kind keeps an id
    // of its own.
    QCOMPARE(replacedIds(server), (QList<uint>{0, 1, 0}));
    QCOMPARE(sorted(server.shown), (QList<uint>{1, 2}));
    QCOMPARE(notifier.notificationId(ReminderKind::eyes), 1u);

    const auto& second = server.notifies.at(1);
    QCOMPARE(second.appName, QStringLiteral("Kovani"));
    QCOMPARE(second.appIcon, QStringLiteral("org.kovani.kovani"));
    QCOMPARE(second.summary, QStringLiteral("Look farther"));
    QCOMPARE(second.body, QStringLiteral("Eye body"));
    QVERIFY(second.actions.isEmpty());
    QCOMPARE(second.expireTimeout, -1);
    // The type is checked apart from the value, because value<uchar>() would also convert an int
    // and hide the wrong type on the bus.
    QCOMPARE(second.hints.value(QStringLiteral("urgency")).metaType(),
             QMetaType::fromType<uchar>());
    QCOMPARE(second.hints.value(QStringLiteral("urgency")).value<uchar>(), uchar(1));
    QCOMPARE(second.hints.value(QStringLiteral("desktop-entry")),
             QVariant(QStringLiteral("org.kovani.kovani")));
    QCOMPARE(second.hints.value(QStringLiteral("suppress-sound")), QVariant(true));
    QCOMPARE(second.hints.value(QStringLiteral("category")),
             QVariant(QStringLiteral("x-kovani.rest")));
}

void DBusNotifierTest::withdrawClosesIt()
{
    FakeNotificationServer server(m_bus.address());
    DBusNotifier notifier(QDBusConnection::sessionBus());
    notifier.post(ReminderKind::eyes, QStringLiteral("Look far"), QStringLiteral("Eye body"));
    notifier.post(ReminderKind::stand, QStringLiteral("Stand up"), QStringLiteral("Stand body"));
    // The eyes post went out first, so once stand has its id both notifications are on screen.
    QTRY_COMPARE(notifier.notificationId(ReminderKind::stand), 2u);

    notifier.withdraw(ReminderKind::eyes);
    // The id is dropped at once, without waiting for the server to confirm the close.
    QCOMPARE(notifier.notificationId(ReminderKind::eyes), 0u);
    QTRY_COMPARE(server.closes, QList<uint>{1});
    QCOMPARE(sorted(server.shown), QList<uint>{2});

    // Nothing left to close.
    notifier.withdraw(ReminderKind::eyes);
    // Stand's close is sent after the repeated withdraw of eyes, so a second close of 1 would show
    // up in the list before the 2.
    notifier.withdraw(ReminderKind::stand);
    QTRY_COMPARE(server.closes, (QList<uint>{1, 2}));
    QVERIFY(server.shown.isEmpty());
}

// Each script starts with a post whose answer the server holds back; the rest of the script runs
// before that answer.
void DBusNotifierTest::ordersCallsWhileTheServerHasNotAnswered_data()
{
    // In a script, p posts and w withdraws. The other columns hold the summaries that reach the
    // server, the ids they replace, the ids closed, and what is left on screen.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QList<uint>>("replaced");
    QTest::addColumn<QList<uint>>("closed");
    QTest::addColumn<QList<uint>>("shown");

    // The withdraw comes before the id is known, so the close has to wait for the answer and then
    // goes out for 1.
    QTest::newRow("withdraw") << "pw" << QStringList{"Rest 1"} << QList<uint>{0} << QList<uint>{1}
                              << QList<uint>{};
    QTest::newRow("post again") << "pp" << QStringList{"Rest 1", "Rest 2"} << QList<uint>{0, 1}
                                << QList<uint>{} << QList<uint>{1};
    // Rest 2 is overtaken while it waits and is never sent. Only the latest text follows,
    // replacing 1.
    QTest::newRow("post three times") << "ppp" << QStringList{"Rest 1", "Rest 3"}
                                      << QList<uint>{0, 1} << QList<uint>{} << QList<uint>{1};
    // The withdraw cancels the waiting Rest 2 and still closes Rest 1, which the server has
    // already shown.
    QTest::newRow("post again, withdraw")
        << "ppw" << QStringList{"Rest 1"} << QList<uint>{0} << QList<uint>{1} << QList<uint>{};
    // The withdraw in between must not get lost: 1 is closed, and Rest 2 goes out as a new
    // notification with id 2 instead of replacing 1.
    QTest::newRow("withdraw, post again") << "pwp" << QStringList{"Rest 1", "Rest 2"}
                                          << QList<uint>{0, 0} << QList<uint>{1} << QList<uint>{2};
}

void DBusNotifierTest::ordersCallsWhileTheServerHasNotAnswered()
{
    QFETCH(QString, script);
    QFETCH(QStringList, sent);
    QFETCH(QList<uint>, replaced);
    QFETCH(QList<uint>, closed);
    QFETCH(QList<uint>, shown);

    FakeNotificationServer server(m_bus.address());
    server.holdReplies = true;
    DBusNotifier notifier(QDBusConnection::sessionBus());
    int posts = 0;
    for (const QChar step : script) {
        if (step == u'p')
            notifier.post(ReminderKind::eyes, QStringLiteral("Rest %1").arg(++posts), {});
        else
            notifier.withdraw(ReminderKind::eyes);
        // The count must still be one after later steps: nothing more is sent while the first
        // answer is outstanding.
        QTRY_COMPARE(server.notifies.size(), size_t(1));
    }
    server.releaseReplies();
    QTRY_COMPARE(replacedIds(server), replaced);
    QTRY_COMPARE(server.closes, closed);

    // Whatever eyes still had to send goes out before this.
    notifier.post(ReminderKind::stand, QStringLiteral("Stand up"), {});
    QTRY_VERIFY(notifier.notificationId(ReminderKind::stand) != 0);
    // The stand post only marks the end. It was sent last, so it is the last record and can be
    // taken out, leaving just the eyes calls to compare.
    server.notifies.pop_back();
    server.shown.remove(notifier.notificationId(ReminderKind::stand));
    QStringList summaries;
    for (const auto& notify : server.notifies)
        summaries << notify.summary;
    QCOMPARE(summaries, sent);
    // Compared again because the waits above stop at the first match. In the withdraw row the list
    // {0} matches straight away, and a surplus call could still have arrived after it.
    QCOMPARE(replacedIds(server), replaced);
    QCOMPARE(server.closes, closed);
    QCOMPARE(sorted(server.shown), shown);
}

void DBusNotifierTest::forgetsWhatTheServerClosed()
{
    FakeNotificationServer server(m_bus.address());
    DBusNotifier notifier(QDBusConnection::sessionBus());
    notifier.post(ReminderKind::eyes, QStringLiteral("Look far"), {});
    notifier.post(ReminderKind::stand, QStringLiteral("Stand up"), {});
    QTRY_COMPARE(notifier.notificationId(ReminderKind::stand), 2u);

    server.closeByItself(1);
    QTRY_COMPARE(notifier.notificationId(ReminderKind::eyes), 0u);
    notifier.post(ReminderKind::eyes, QStringLiteral("Look far"), {});
    QTRY_COMPARE(notifier.notificationId(ReminderKind::eyes), 3u);
    // The id 1 is no longer valid once the server has closed it, so the new post must not try to
    // replace it.
    QCOMPARE(server.notifies.back().replacesId, 0u);

    // Another client claiming the stand notification closed is not believed; the server's own
    // word about the eye notification, sent after it, is.
    BusPeer stranger(m_bus.address());
    stranger.emitSignal({QStringLiteral("/org/freedesktop/Notifications"),
                         QStringLiteral("org.freedesktop.Notifications"),
                         QStringLiteral("NotificationClosed"),
                         {2u, 2u}});
    // The stranger's signal has already passed through the bus at this point. Once this later one
    // has cleared the eyes id, the false one must have been delivered too, and the check on stand
    // needs no waiting time.
    server.closeByItself(3);
    QTRY_COMPARE(notifier.notificationId(ReminderKind::eyes), 0u);
    QCOMPARE(notifier.notificationId(ReminderKind::stand), 2u);
}

void DBusNotifierTest::forgetsIdsOfAServerThatLeft()
{
    DBusNotifier notifier(QDBusConnection::sessionBus());
    {
        FakeNotificationServer first(m_bus.address());
        // A round trip on the notifier's own connection, so the bus has handled whatever the
        // notifier sent so far before the post follows.
        settle(QDBusConnection::sessionBus());
        notifier.post(ReminderKind::eyes, QStringLiteral("Look far"), {});
        QTRY_COMPARE(notifier.notificationId(ReminderKind::eyes), 1u);
    }
    // The server went away with the closing brace. Its ids mean nothing to a successor, which may
    // give the same number to another notification.
    QTRY_COMPARE(notifier.notificationId(ReminderKind::eyes), 0u);

    FakeNotificationServer second(m_bus.address());
    notifier.post(ReminderKind::eyes, QStringLiteral("Look far"), {});
    QTRY_COMPARE(second.notifies.size(), size_t(1));
    QCOMPARE(second.notifies.front().replacesId, 0u);
}

void DBusNotifierTest::deniedWhenNoServerAnswers_data()
{
    QTest::addColumn<bool>("serverRuns");
    QTest::addColumn<bool>("serverAnswers");
    QTest::addColumn<bool>("busReachable");
    QTest::addColumn<bool>("denied");

    QTest::newRow("server answers") << true << true << true << false;
    QTest::newRow("no server") << false << false << true << true;
    // The server is on the bus but leaves the capabilities question unanswered, so the notifier
    // has to give up by itself.
    QTest::newRow("silent server") << true << false << true << true;
    QTest::newRow("no bus") << false << false << false << true;
}

void DBusNotifierTest::deniedWhenNoServerAnswers()
{
    QFETCH(bool, serverRuns);
    QFETCH(bool, serverAnswers);
    QFETCH(bool, busReachable);
    QFETCH(bool, denied);

    std::optional<FakeNotificationServer> server;
    if (serverRuns) {
        server.emplace(m_bus.address());
        server->answerCapabilities = serverAnswers;
    }
    // Connecting to a path that does not exist gives a connection object that is not connected,
    // and the notifier has to cope with it.
    const QDBusConnection bus =
        busReachable ? QDBusConnection::sessionBus()
                     : QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                     QStringLiteral("unreachable"));
    DBusNotifier notifier(bus);

    // The event loop keeps turning while the answer is awaited.
    QElapsedTimer sinceTick;
    qint64 longestPause = 0;
    QTimer ticker;
    // The ticker fires every 10 ms while the event loop runs. A blocking call would hold it up and
    // show as a long gap between two ticks.
    connect(&ticker, &QTimer::timeout, this,
            [&] { longestPause = std::max(longestPause, sinceTick.restart()); });
    ticker.start(10);
    sinceTick.start();

    QElapsedTimer elapsed;
    elapsed.start();
    std::optional<bool> answer;
    bool permissionDone = false;
    notifier.requestPermission([&] { permissionDone = true; });
    notifier.fetchDenied([&](bool isDenied) { answer = isDenied; });
    notifier.post(ReminderKind::eyes, QStringLiteral("Look far"), {});
    notifier.withdraw(ReminderKind::eyes);
    // Covers all four calls, so none of them may wait for the server, even when it is silent or
    // absent.
    QVERIFY(elapsed.elapsed() < 100);
    // The answer must come later through the event loop, not from inside fetchDenied, even when it
    // could be known at once.
    QVERIFY(!answer);

    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 10000);
    // The request has to finish in the denied rows too, or a caller waiting for it would hang.
    QTRY_VERIFY(permissionDone);
    QCOMPARE(*answer, denied);
    // The silent server is the slow case. The limit lies far below the 25 seconds a D-Bus call
    // usually waits by default.
    QVERIFY2(elapsed.elapsed() < 6000, qPrintable(QString::number(elapsed.elapsed())));
    QVERIFY2(longestPause < 500, qPrintable(QString::number(longestPause)));
}

void DBusNotifierTest::followsTheModelsRests_data()
{
    QTest::addColumn<Closer>("close");

    // The rows are the ways a rest can end. This one and the next move the clock, and the others
    // end the rest without any time passing.
    QTest::newRow("rest runs out") << Closer([](AppModel& model, TestClock& clock) {
        clock.advance(model.restDuration(ReminderKind::eyes));
        model.refresh();
    });
    QTest::newRow("done after halfway") << Closer([](AppModel& model, TestClock& clock) {
        // With 0.6 of the duration gone the rest is past its halfway point but has not run out, so
        // finishRest is what ends it.
        clock.advance(model.restDuration(ReminderKind::eyes) * 0.6);
        model.refresh();
        model.finishRest(ReminderKind::eyes, false);
    });
    QTest::newRow("postponed") << Closer(
        [](AppModel& model, TestClock&) { model.snooze(ReminderKind::eyes, 5); });
    QTest::newRow("reset") << Closer(
        [](AppModel& model, TestClock&) { model.reset(ReminderKind::eyes); });
    QTest::newRow("eyes off") << Closer(
        [](AppModel& model, TestClock&) { model.setEnabled(ReminderKind::eyes, false); });
    QTest::newRow("preset") << Closer(
        [](AppModel& model, TestClock&) { model.apply(BreakPreset::relaxed); });
}

void DBusNotifierTest::followsTheModelsRests()
{
    QFETCH(Closer, close);

    FakeNotificationServer server(m_bus.address());
    // Declared before the rig, so the notifier outlives the model that holds a pointer to it.
    DBusNotifier notifier(QDBusConnection::sessionBus());
    ModelRig fixture;
    AppModel& model = fixture.make(EngineServices{.notifier = &notifier});
    model.refresh();
    // Moves the clock by one whole eyes interval between two refreshes, so the second one finds
    // the rest due.
    fixture.clock.advance(model.interval(ReminderKind::eyes));
    model.refresh();
    QVERIFY(model.isResting(ReminderKind::eyes));

    // The id has to be known before the rest is closed. The scripts above cover a withdraw that
    // comes earlier.
    QTRY_COMPARE(notifier.notificationId(ReminderKind::eyes), 1u);
    QCOMPARE(server.notifies.size(), size_t(1));
    QCOMPARE(server.notifies.front().summary, StatusTexts(model).restLine(ReminderKind::eyes));
    QCOMPARE(server.notifies.front().body,
             QStringLiteral("Look about 6 meters away and let the eyes rest"));

    close(model, fixture.clock);
    QVERIFY(!model.isResting(ReminderKind::eyes));
    QTRY_COMPARE(server.closes, QList<uint>{1});
    QVERIFY(server.shown.isEmpty());
    // Ending the rest only closes the notification. A second post here would put it back on
    // screen.
    QCOMPARE(server.notifies.size(), size_t(1));
}

QTEST_GUILESS_MAIN(DBusNotifierTest)
#include "DBusNotifierTest.moc"
