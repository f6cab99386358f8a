/*
 * Tests the control service through a bus, as another program would meet it. ControlRig publishes
 * the service, while Caller sends method calls, reads the State property and collects the
 * announcements on a connection of its own. The tests move the model's clock by hand and call
 * refresh() in place of a tick, then make a round trip with state() before they count
 * announcements. They cover who holds the name, the state in different phases, refused calls and
 * how often changes are announced.
 */
#include "ControlRig.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

// What another program on the bus sees: calls through the bus and the announcements that
// come back. Its calls run the event loop while they wait, since the service answers from this
// same thread.
class Caller : public QObject {
    Q_OBJECT

public:
    // The connection has its own name and so is separate from the rig's, which makes the calls
    // really cross the bus.
    explicit Caller(const QString& address)
        : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("caller")))
    {
        // QtDBus finds the slot by this text, so the types in SLOT must change together with the
        // parameters of propertiesChanged().
        m_bus.connect(ControlRig::serviceName, ControlService::objectPath,
                      QStringLiteral("org.freedesktop.DBus.Properties"),
                      QStringLiteral("PropertiesChanged"), this,
                      SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    }
    // QtDBus keeps connections by name for the whole process. Without this, the next test's Caller
    // would be handed the old connection, to a bus that is gone.
    ~Caller() override { QDBusConnection::disconnectFromBus(QStringLiteral("caller")); }

    QDBusMessage call(const QString& method, const QVariantList& arguments = {})
    {
        QDBusMessage message =
            QDBusMessage::createMethodCall(ControlRig::serviceName, ControlService::objectPath,
                                           ControlService::interfaceName, method);
        // The type of each value decides the D-Bus signature: an int goes out as a number and a
        // QString as a string. The row “wrong argument type” relies on this.
        message.setArguments(arguments);
        // A plain blocking call would stop the very thread that has to answer, and would end only
        // by timing out.
        return m_bus.call(message, QDBus::BlockWithGui);
    }

    QVariantMap state()
    {
        QDBusMessage message = QDBusMessage::createMethodCall(
            ControlRig::serviceName, ControlService::objectPath,
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        message << ControlService::interfaceName << QStringLiteral("State");
        const QDBusMessage reply = m_bus.call(message, QDBus::BlockWithGui);
        // A reply without arguments gives an empty map, so the caller's comparison fails instead
        // of first() reading from an empty list.
        if (reply.arguments().isEmpty())
            return {};
        return demarshal(reply.arguments().first()).toMap();
    }

    // Values from the bus arrive wrapped: a variant as QDBusVariant, a nested map as a
    // QDBusArgument still to be read. Each wrapper is taken off and the entries of a map go
    // through again, so State ends up as plain maps, such as “eyes” holding “phase” holding
    // “countdown”. Any QDBusArgument is read as a map from strings to variants; a list in the
    // state would need a case of its own.
    static QVariant demarshal(const QVariant& value)
    {
        if (value.canConvert<QDBusVariant>())
            return demarshal(value.value<QDBusVariant>().variant());
        if (value.canConvert<QDBusArgument>()) {
            auto map = qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
            for (QVariant& entry : map)
                entry = demarshal(entry);
            return map;
        }
        return value;
    }

    // The states announced so far, oldest first. An announcement that lacks State is kept as an
    // empty map, so it still counts.
    QList<QVariantMap> announced;

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& /*invalidated*/)
    {
        // PropertiesChanged is one signal shared by all interfaces of an object, so the interface
        // it speaks for comes as an argument and has to be compared.
        if (interface == ControlService::interfaceName)
            announced << demarshal(changed.value(QStringLiteral("State"))).toMap();
    }

private:
    QDBusConnection m_bus;
};

// A kind that is missing gives an empty map, whose values then fail the comparison.
QVariantMap kindIn(const QVariantMap& state, const char* kind)
{
    return state.value(QLatin1String(kind)).toMap();
}

} // namespace

class ControlServiceTest : public QObject {
    Q_OBJECT

private slots:
    void takesTheName();
    void stateOfEachPhase();
    void refusals_data();
    void refusals();
    void changesAreAnnouncedAtMostOnceASecond();
    void runningCountsGoOutOnlyToFollowers();
};

void ControlServiceTest::takesTheName()
{
    ControlRig rig;
    QVERIFY(rig.publish());
    // A second instance on the same bus finds the name held.
    QDBusConnection other = QDBusConnection::connectToBus(rig.bus.address(), QStringLiteral("2"));
    // Shares the model and gets no actions, since this test only asks who may hold the name.
    ControlService second(rig.model, {});
    QVERIFY(!second.publish(other, ControlRig::serviceName));
    QDBusConnection::disconnectFromBus(QStringLiteral("2"));
}

void ControlServiceTest::stateOfEachPhase()
{
    ControlRig rig;
    QVERIFY(rig.publish());
    Caller caller(rig.bus.address());

    QVariantMap state = caller.state();
    QCOMPARE(kindIn(state, "eyes"),
             (QVariantMap{{QStringLiteral("enabled"), true},
                          {QStringLiteral("phase"), QStringLiteral("countdown")},
                          {QStringLiteral("secondsLeft"), qint64(1200)},
                          {QStringLiteral("held"), false},
                          {QStringLiteral("postponements"), 0},
                          {QStringLiteral("penaltyLevel"), 0}}));
    QCOMPARE(state.value(QStringLiteral("paused")), false);
    // Without a pause the key is left out altogether, so a reader looks for its presence and not
    // for a zero.
    QVERIFY(!state.contains(QStringLiteral("pausedUntil")));

    QCOMPARE(caller.call(QStringLiteral("Rest"), {QString()}).type(), QDBusMessage::ReplyMessage);
    // Later then comes 12.5 seconds into the 20-second eye rest. That one call accounts for the
    // single postponement and the penalty level of 1 checked below.
    rig.modelRig.clock.advance(12.5);
    rig.model.refresh();
    QCOMPARE(caller.call(QStringLiteral("Later")).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(caller.call(QStringLiteral("Rest"), {QStringLiteral("stand")}).type(),
             QDBusMessage::ReplyMessage);
    // Switching the kind off after postponing it shows that “off” takes over the phase while both
    // counts stay.
    rig.model.setEnabled(ReminderKind::eyes, false);
    state = caller.state();
    QCOMPARE(kindIn(state, "eyes").value(QStringLiteral("phase")), QStringLiteral("off"));
    QCOMPARE(kindIn(state, "eyes").value(QStringLiteral("postponements")), 1);
    QCOMPARE(kindIn(state, "eyes").value(QStringLiteral("penaltyLevel")), 1);
    QCOMPARE(kindIn(state, "stand").value(QStringLiteral("phase")), QStringLiteral("resting"));
    QCOMPARE(kindIn(state, "stand").value(QStringLiteral("held")), true);
    // The clock hasn't moved since the stand rest opened, so its full two minutes are left.
    QCOMPARE(kindIn(state, "stand").value(QStringLiteral("secondsLeft")), qint64(120));

    QCOMPARE(caller.call(QStringLiteral("Pause"), {30}).type(), QDBusMessage::ReplyMessage);
    state = caller.state();
    // A pause takes precedence over the open rest in the phase that is reported.
    QCOMPARE(kindIn(state, "stand").value(QStringLiteral("phase")), QStringLiteral("paused"));
    // The end is told in whole seconds, rounded up. Had the clock started at 0, the pause would
    // end at 12.5 + 1800 = 1812.5 and be reported as 1813.
    QCOMPARE(state.value(QStringLiteral("pausedUntil")),
             qint64(std::ceil(rig.modelRig.clock.now() + 30 * 60)));
    QCOMPARE(caller.call(QStringLiteral("Resume")).type(), QDBusMessage::ReplyMessage);
    QVERIFY(!rig.model.isPaused());

    for (const char* method : {"OpenPanel", "OpenSettings", "Quit"})
        QCOMPARE(caller.call(QLatin1String(method)).type(), QDBusMessage::ReplyMessage);
    // Exactly one each: no call was lost, doubled or sent to another action.
    QCOMPARE(rig.panels, 1);
    QCOMPARE(rig.settings, 1);
    QCOMPARE(rig.quits, 1);
}

void ControlServiceTest::refusals_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("arguments");
    // Whether the test opens an eye rest before the call.
    QTest::addColumn<bool>("restOpen");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("message");
    // Completes the service's own error names. The last row spells out a standard D-Bus name
    // instead.
    const auto error = [](const char* name) -> QString {
        return QStringLiteral("org.kovani.kovani.Error.") + QLatin1String(name);
    };
    QTest::addRow("an unknown kind")
        << QStringLiteral("Rest") << QVariantList{QStringLiteral("legs")} << false
        << error("InvalidArgument")
        << QStringLiteral("No kind of rest is called “legs”: say eyes or stand, or nothing for "
                          "the shortcut's kind.");
    // 14 here and 121 below lie just outside the allowed 15 to 120, so a limit that is off by one
    // shows at either end.
    QTest::addRow("a short pause")
        << QStringLiteral("Pause") << QVariantList{14} << false << error("InvalidArgument")
        << QStringLiteral("A pause lasts 15 to 120 minutes, not 14.");
    QTest::addRow("a long pause") << QStringLiteral("Pause") << QVariantList{121} << false
                                  << error("InvalidArgument")
                                  << QStringLiteral("A pause lasts 15 to 120 minutes, not 121.");
    QTest::addRow("done without a rest") << QStringLiteral("Done") << QVariantList() << false
                                         << error("NoRest") << QStringLiteral("No rest is open.");
    QTest::addRow("later without a rest") << QStringLiteral("Later") << QVariantList() << false
                                          << error("NoRest") << QStringLiteral("No rest is open.");
    QTest::addRow("done before halfway")
        << QStringLiteral("Done") << QVariantList() << true << error("NotAllowed")
        << QStringLiteral("With penalties on, a rest can be ended only after half of it has "
                          "passed.");
    // No Pause takes a string, so QtDBus answers by itself and the service's code isn't reached.
    // The wording is the library's own, so the message is left empty and refusals() doesn't
    // compare it.
    QTest::addRow("wrong argument type")
        << QStringLiteral("Pause") << QVariantList{QStringLiteral("15")} << false
        << QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod") << QString();
}

void ControlServiceTest::refusals()
{
    QFETCH(QString, method);
    QFETCH(QVariantList, arguments);
    QFETCH(bool, restOpen);
    QFETCH(QString, error);
    QFETCH(QString, message);
    ControlRig rig;
    QVERIFY(rig.publish());
    if (restOpen)
        rig.model.beginQuickRest();
    // Taken after the rest is opened and before the call, so any difference at the end comes from
    // the refused call.
    const QString before = rig.model.restSignature();
    Caller caller(rig.bus.address());

    const QDBusMessage reply = caller.call(method, arguments);
    QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
    QCOMPARE(reply.errorName(), error);
    if (!message.isEmpty())
        QCOMPARE(reply.errorMessage(), message);
    QCOMPARE(rig.model.restSignature(), before);
    QVERIFY(!rig.model.isPaused());
}

void ControlServiceTest::changesAreAnnouncedAtMostOnceASecond()
{
    ControlRig rig;
    QVERIFY(rig.publish());
    Caller caller(rig.bus.address());
    const auto phase = [](const QVariantMap& state) {
        return kindIn(state, "eyes").value(QStringLiteral("phase")).toString();
    };

    // A round trip to the service brings in every announcement it made before answering.
    rig.model.beginQuickRest();
    caller.state();
    QCOMPARE(caller.announced.size(), 1);
    QCOMPARE(phase(caller.announced.last()), QStringLiteral("resting"));

    rig.modelRig.clock.advance(0.5);
    rig.model.refresh();
    // Only half a second has passed since the first announcement, so this change is held back and
    // the count stays at 1.
    rig.model.snooze(ReminderKind::eyes, 5);
    caller.state();
    QCOMPARE(caller.announced.size(), 1);

    // The next tick a second on tells what changed in between.
    rig.modelRig.clock.advance(0.5);
    // 0.5 + 0.5 makes the full second. What goes out is the state as it is now, with the postponed
    // rest back in its countdown.
    rig.model.refresh();
    caller.state();
    QCOMPARE(caller.announced.size(), 2);
    QCOMPARE(phase(caller.announced.last()), QStringLiteral("countdown"));

    // A second with nothing new announces nothing.
    rig.model.setEnabled(ReminderKind::eyes, false);
    // With both kinds off no countdown runs, so the second measured below has nothing to tell.
    rig.model.setEnabled(ReminderKind::stand, false);
    rig.modelRig.clock.advance(1);
    rig.model.refresh();
    caller.state();
    // How many announcements the switching off takes is left open; what matters is that the number
    // no longer grows.
    const int afterOff = int(caller.announced.size());
    rig.modelRig.clock.advance(1);
    rig.model.refresh();
    caller.state();
    QCOMPARE(caller.announced.size(), afterOff);
}

void ControlServiceTest::runningCountsGoOutOnlyToFollowers()
{
    ControlRig rig;
    QVERIFY(rig.publish());
    Caller caller(rig.bus.address());
    // Goes second by second with a refresh after each, as ticks would. One jump of three seconds
    // would give the service a single chance to announce instead of three.
    const auto secondsPass = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            rig.modelRig.clock.advance(1);
            rig.model.refresh();
        }
        caller.state();
    };

    // Countdowns running down tell nothing new to a program that only listens.
    secondsPass(3);
    QCOMPARE(caller.announced.size(), 0);

    // A countdown that jumps does.
    rig.model.reset(ReminderKind::eyes);
    // The three seconds had brought the eyes to 1197, and the reset puts them back to 1200. A
    // listener counting down by itself would now be wrong, so one announcement is due.
    secondsPass(1);
    QCOMPARE(caller.announced.size(), 1);

    // A follower hears every second.
    QCOMPARE(caller.call(QStringLiteral("Follow")).type(), QDBusMessage::ReplyMessage);
    secondsPass(1);
    secondsPass(1);
    QCOMPARE(caller.announced.size(), 3);
    // The stand countdown is read because the reset didn't touch it. From 2700, the six seconds
    // leave 2694 in the last announcement, and the one before it, the first after Follow, must say
    // 2695.
    const qint64 left =
        kindIn(caller.announced.last(), "stand").value(QStringLiteral("secondsLeft")).toLongLong();
    QCOMPARE(
        kindIn(caller.announced.at(1), "stand").value(QStringLiteral("secondsLeft")).toLongLong(),
        left + 1);
}

QTEST_GUILESS_MAIN(ControlServiceTest)
#include "ControlServiceTest.moc"
