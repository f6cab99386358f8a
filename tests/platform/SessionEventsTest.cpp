/*
 * Runs SessionEvents against a private session bus and a private system bus and compares the wake,
 * sleep, lock and unlock calls it makes with an expected list. BusPeer plays screen savers and
 * strangers, FakeLogind plays logind, and a Recorder collects the calls. init builds buses and
 * connections, observe or followOurSession waits for the lookups to be answered, and then a test
 * emits its signals. To show that a signal is ignored, tests send one that counts after it, so the
 * recorded list tells the two apart. The last test puts a model in the Recorder's place.
 */
#include "platform/dbus/SessionEvents.h"

#include "platform/BusPeer.h"
#include "platform/FakeLogind.h"
#include "platform/PrivateBus.h"
#include "support/ModelRig.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QTest>

#include <memory>

// Lets a test data column hold a whole signal: addColumn and QFETCH need the type known to Qt's
// meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(BusPeer::Signal)

namespace {

// Each string serves twice, as the bus name a peer owns and as the interface its signals carry.
const QString freedesktopSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString gnomeSaver = QStringLiteral("org.gnome.ScreenSaver");

// The handlers' calls, in order.
struct Recorder {
    // The lambdas keep a pointer to this Recorder, so it must stay in place, neither moved nor
    // copied away from, for as long as the events can still call them.
    SystemEventHandlers handlers()
    {
        return {
            .wake = [this] { events << QStringLiteral("wake"); },
            .willSleep = [this] { events << QStringLiteral("sleep"); },
            .lockChanged =
                [this](bool locked) {
                    events << (locked ? QStringLiteral("lock") : QStringLiteral("unlock"));
                },
        };
    }
    QStringList events;
};

// Builds the signal without sending it. Who emits it is up to the test, so an owner and a stranger
// can send the same message and differ in nothing but the sender.
BusPeer::Signal screenSaverActive(const QString& path, const QString& interface, bool active)
{
    return {path, interface, QStringLiteral("ActiveChanged"), {active}};
}

} // namespace

class SessionEventsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void takesScreenSaverSignalsOnlyFromTheOwner_data();
    void takesScreenSaverSignalsOnlyFromTheOwner();
    void takesLogindSignalsOnlyFromLogind_data();
    void takesLogindSignalsOnlyFromLogind();
    void onlyTheLockedHintIsTheLock_data();
    void onlyTheLockedHintIsTheLock();
    void takesALockFromBeforeTheStart_data();
    void takesALockFromBeforeTheStart();
    void followsOnlyOurOwnSession_data();
    void followsOnlyOurOwnSession();
    void followsANewOwnerOfTheName();
    void registersOnce();
    void missingBusesGiveNoEvents();
    void reachesTheModel();

private:
    // Starts observing and waits until both buses have taken its match rules and answered its
    // lookups.
    void observe(SessionEvents& events, Recorder& recorder);
    // Observes, and waits until the events follow our own session and logind has nothing more
    // on its way; false when they never follow it.
    bool followOurSession(SessionEvents& events, Recorder& recorder);

    // Each test has buses and connections of its own, so nothing an earlier one left behind
    // (names, match rules, messages on their way) reaches it.
    std::unique_ptr<PrivateBus> m_sessionBus;
    std::unique_ptr<PrivateBus> m_systemBus;
    // Placeholders until init connects them: QDBusConnection has no default constructor, so the
    // members need some name to start from.
    QDBusConnection m_session{QString()};
    QDBusConnection m_system{QString()};
    // Numbers the connection names. One test object runs all tests and rows, and Qt finds
    // connections by name, so a reused name could hand back an earlier connection instead of
    // opening one to the new bus.
    int m_connections = 0;
};

// Runs before each data row, not just before each test function, so two rows of the same test
// share no bus either.
void SessionEventsTest::init()
{
    m_sessionBus = std::make_unique<PrivateBus>();
    m_systemBus = std::make_unique<PrivateBus>();
    QVERIFY2(m_sessionBus->isRunning() && m_systemBus->isRunning(), "dbus-daemon did not start");
    // Counted up before use: the first row gets session-1 and system-1, the next session-2 and
    // system-2.
    ++m_connections;
    m_session = QDBusConnection::connectToBus(m_sessionBus->address(),
                                              QStringLiteral("session-%1").arg(m_connections));
    m_system = QDBusConnection::connectToBus(m_systemBus->address(),
                                             QStringLiteral("system-%1").arg(m_connections));
    QVERIFY(m_session.isConnected());
    QVERIFY(m_system.isConnected());
}

void SessionEventsTest::cleanup()
{
    // The names are read from the members, so this comes before the members are replaced. Qt then
    // forgets the names, and a connection closes once the last QDBusConnection referring to it is
    // gone, which is why the handles are dropped before the buses stop.
    QDBusConnection::disconnectFromBus(m_session.name());
    QDBusConnection::disconnectFromBus(m_system.name());
    m_session = QDBusConnection(QString());
    m_system = QDBusConnection(QString());
    m_sessionBus.reset();
    m_systemBus.reset();
}

void SessionEventsTest::observe(SessionEvents& events, Recorder& recorder)
{
    events.observe(recorder.handlers());
    // The owners' answers must be taken in before a test's first signal, or that signal could be
    // judged before them. Qt hands an answer on through the event queue, each in the order it
    // came, so once the answer to a call of our own, made after theirs, is in, so are theirs.
    QObject calls;
    int answered = 0;
    for (const QDBusConnection& bus : {m_session, m_system}) {
        // The watcher belongs to the local object, which is also the context of the connection
        // below. When this function returns, even after a timeout, both go, and no late answer can
        // write to the counter.
        auto* watcher = new QDBusPendingCallWatcher(
            bus.interface()->asyncCall(QStringLiteral("GetId")), &calls);
        connect(watcher, &QDBusPendingCallWatcher::finished, &calls, [&answered] { ++answered; });
    }
    // Both buses have to answer, as SessionEvents looks up names on the one and logind on the
    // other. The wait runs the event loop, which is what lets the answers in.
    QTRY_COMPARE(answered, 2);
}

// Reports failure by its result because the QTRY macros leave with a plain return, which does not
// compile in a function returning bool. Callers wrap the call in QVERIFY, so a failure ends the
// test there.
bool SessionEventsTest::followOurSession(SessionEvents& events, Recorder& recorder)
{
    observe(events, recorder);
    const bool followed =
        QTest::qWaitFor([&events] { return events.sessionPath() == FakeLogind::ourSession; });
    // The session path can be known while other messages are still under way, so the bus is
    // settled after the wait. It happens on failure too, and the result is the one taken before.
    settle(m_system);
    return followed;
}

// The freedesktop name appears with two object paths: a signal from its owner must be heard on
// either of them.
void SessionEventsTest::takesScreenSaverSignalsOnlyFromTheOwner_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("event");

    QTest::newRow("freedesktop lock")
        << freedesktopSaver << "/org/freedesktop/ScreenSaver" << true << "lock";
    QTest::newRow("freedesktop unlock")
        << freedesktopSaver << "/org/freedesktop/ScreenSaver" << false << "unlock";
    QTest::newRow("KDE path") << freedesktopSaver << "/ScreenSaver" << true << "lock";
    QTest::newRow("GNOME lock") << gnomeSaver << "/org/gnome/ScreenSaver" << true << "lock";
    QTest::newRow("GNOME unlock") << gnomeSaver << "/org/gnome/ScreenSaver" << false << "unlock";
}

void SessionEventsTest::takesScreenSaverSignalsOnlyFromTheOwner()
{
    QFETCH(QString, service);
    QFETCH(QString, path);
    QFETCH(bool, active);
    QFETCH(QString, event);

    // Owns the name before SessionEvents exists, so the owner is found by lookup and not through a
    // later change of ownership.
    BusPeer saver(m_sessionBus->address());
    QVERIFY(saver.own(service));
    // A connection of its own without a name: its signals have the right path, interface and
    // member, and just the sender is wrong.
    BusPeer stranger(m_sessionBus->address());
    SessionEvents events(m_session, m_system);
    Recorder recorder;
    observe(events, recorder);

    // The stranger's signal reaches us first; only the owner's counts.
    stranger.emitSignal(screenSaverActive(path, service, !active));
    saver.emitSignal(screenSaverActive(path, service, active));
    // In the first row the stranger sends false and the owner true. Had both counted, the list
    // would read unlock, lock instead of lock alone.
    QTRY_COMPARE(recorder.events, QStringList{event});

    // The owner of one screen saver's name does not speak for the other.
    const bool gnome = service == gnomeSaver;
    // In a GNOME row this is a freedesktop signal, in a freedesktop row a GNOME one, sent by a
    // peer that owns the other name. It repeats the value just reported, so being heard would add
    // a second equal event.
    saver.emitSignal(screenSaverActive(gnome ? QStringLiteral("/org/freedesktop/ScreenSaver")
                                             : QStringLiteral("/org/gnome/ScreenSaver"),
                                       gnome ? freedesktopSaver : gnomeSaver, active));
    // The opposite value through the proper name closes the sequence. For the first row the list
    // must be lock, unlock; with the foreign signal counted it would be lock, lock, unlock.
    saver.emitSignal(screenSaverActive(path, service, !active));
    const QString opposite = active ? QStringLiteral("unlock") : QStringLiteral("lock");
    QTRY_COMPARE(recorder.events, (QStringList{event, opposite}));
}

void SessionEventsTest::takesLogindSignalsOnlyFromLogind_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("event");
    // A stranger sends the opposite first.
    QTest::addColumn<QString>("decoyMember");
    QTest::addColumn<QVariantList>("decoyArguments");

    const QString manager = QStringLiteral("org.freedesktop.login1.Manager");
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    // Takes just the arguments of a signal built by FakeLogind, as path, interface and member have
    // columns of their own. The real signal and the decoy thus have the same layout and differ in
    // the boolean.
    const auto lockedHint = [](bool locked) {
        return FakeLogind::sessionProperties(FakeLogind::ourSession,
                                             QStringLiteral("org.freedesktop.login1.Session"),
                                             {{QStringLiteral("LockedHint"), locked}})
            .arguments;
    };
    // The argument of PrepareForSleep gives the direction: true before the machine sleeps, false
    // once it is awake again.
    QTest::newRow("going to sleep") << "/org/freedesktop/login1" << manager << "PrepareForSleep"
                                    << QVariantList{true} << "sleep"
                                    << "PrepareForSleep" << QVariantList{false};
    QTest::newRow("woken") << "/org/freedesktop/login1" << manager << "PrepareForSleep"
                           << QVariantList{false} << "wake"
                           << "PrepareForSleep" << QVariantList{true};
    QTest::newRow("session locked")
        << FakeLogind::ourSession << properties << "PropertiesChanged" << lockedHint(true) << "lock"
        << "PropertiesChanged" << lockedHint(false);
    QTest::newRow("session unlocked") << FakeLogind::ourSession << properties << "PropertiesChanged"
                                      << lockedHint(false) << "unlock"
                                      << "PropertiesChanged" << lockedHint(true);
}

void SessionEventsTest::takesLogindSignalsOnlyFromLogind()
{
    QFETCH(QString, path);
    QFETCH(QString, interface);
    QFETCH(QString, member);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, event);
    QFETCH(QString, decoyMember);
    QFETCH(QVariantList, decoyArguments);

    FakeLogind logind(m_systemBus->address());
    QVERIFY(logind.isServing());
    BusPeer stranger(m_systemBus->address());
    SessionEvents events(m_session, m_system);
    Recorder recorder;
    // The session rows send their signal from our session's path, which counts only once
    // SessionEvents has learned that path. The sleep rows do not depend on it.
    QVERIFY(followOurSession(events, recorder));
    // Compares the whole list, so the session must have been asked for once, with this process's
    // id, and for no other process.
    QCOMPARE(logind.pidsAsked, QList<uint>{uint(QCoreApplication::applicationPid())});

    // Sent before logind's own signal. In the row for going to sleep, a decoy that counted would
    // make the list wake, sleep.
    stranger.emitSignal({path, interface, decoyMember, decoyArguments});
    logind.emitSignal({path, interface, member, arguments});
    QTRY_COMPARE(recorder.events, QStringList{event});
}

void SessionEventsTest::onlyTheLockedHintIsTheLock_data()
{
    QTest::addColumn<BusPeer::Signal>("signal");

    const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
    // Lock and Unlock signals carry no arguments. They ask a locker to act and do not say that the
    // screen is locked or unlocked.
    const auto request = [&sessionInterface](const char* member) {
        return BusPeer::Signal{FakeLogind::ourSession, sessionInterface, QLatin1String(member), {}};
    };
    // With a locker that never answers, a request is all there is; no LockedHint follows.
    QTest::newRow("a lock request") << request("Lock");
    QTest::newRow("an unlock request") << request("Unlock");
    // Right session and right interface, but a property that has nothing to do with the lock.
    QTest::newRow("another property") << FakeLogind::sessionProperties(
        FakeLogind::ourSession, sessionInterface, {{QStringLiteral("Active"), true}});
    // Path, property name and value are those of a real lock. Only the interface named in the
    // arguments differs, so that argument has to be checked as well.
    QTest::newRow("another interface's LockedHint") << FakeLogind::sessionProperties(
        FakeLogind::ourSession, QStringLiteral("org.example.Session"),
        {{QStringLiteral("LockedHint"), true}});
    // QVariant::toBool would turn the string "yes" into true, so this row tells a check of the
    // type from a mere conversion.
    QTest::newRow("a LockedHint that is no boolean")
        << FakeLogind::sessionProperties(FakeLogind::ourSession, sessionInterface,
                                         {{QStringLiteral("LockedHint"), QStringLiteral("yes")}});
    // The map of changed values is empty and the name stands in the list of invalidated
    // properties, so there is no value to judge by.
    QTest::newRow("LockedHint invalidated without a value") << FakeLogind::sessionProperties(
        FakeLogind::ourSession, sessionInterface, {}, {QStringLiteral("LockedHint")});
}

// The signals come from logind itself and on the session being followed, so neither sender nor
// path can be the reason for ignoring them; the content has to be.
void SessionEventsTest::onlyTheLockedHintIsTheLock()
{
    QFETCH(BusPeer::Signal, signal);

    FakeLogind logind(m_systemBus->address());
    SessionEvents events(m_session, m_system);
    Recorder recorder;
    QVERIFY(followOurSession(events, recorder));

    logind.emitSignal(signal);
    // logind's signals arrive in order: once the sleep is in, the signal before it was judged.
    logind.sleep(true);
    QTRY_COMPARE(recorder.events, QStringList{"sleep"});
}

void SessionEventsTest::takesALockFromBeforeTheStart_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("expected");
    // The expected lists are in alphabetical order because the test sorts what it recorded. A
    // session that is not locked at the start gives no event at all, not an unlock.
    QTest::newRow("locked") << true << QStringList{"lock", "sleep"};
    QTest::newRow("not locked") << false << QStringList{"sleep"};
}

void SessionEventsTest::takesALockFromBeforeTheStart()
{
    QFETCH(bool, locked);
    QFETCH(QStringList, expected);

    FakeLogind logind(m_systemBus->address());
    QVERIFY(logind.isServing());
    // Set before SessionEvents exists, so no signal can tell it of the lock. It has to ask logind
    // for the present state.
    logind.setLocked(FakeLogind::ourSession, locked);
    SessionEvents events(m_session, m_system);
    Recorder recorder;
    QVERIFY(followOurSession(events, recorder));
    // The sleep marks the end; logind's answer on the lock may come before or after it.
    logind.sleep(true);
    // Sorts a copy, so that lock, sleep and sleep, lock both compare equal to the expected list
    // while the recorder keeps its own order.
    const auto sorted = [&recorder] {
        QStringList events = recorder.events;
        events.sort();
        return events;
    };
    QTRY_COMPARE(sorted(), expected);
}

void SessionEventsTest::followsOnlyOurOwnSession_data()
{
    QTest::addColumn<bool>("knowsPid");
    QTest::addColumn<bool>("knowsAuto");
    QTest::addColumn<QString>("followed");

    // The rows go down the order of the search: the session of our process id, then the one logind
    // calls auto, then none.
    QTest::newRow("our process's session") << true << true << FakeLogind::ourSession;
    QTest::newRow("outside any session: the auto session")
        << false << true << FakeLogind::displaySession;
    QTest::newRow("no session found") << false << false << QString();
}

void SessionEventsTest::followsOnlyOurOwnSession()
{
    QFETCH(bool, knowsPid);
    QFETCH(bool, knowsAuto);
    QFETCH(QString, followed);

    FakeLogind logind(m_systemBus->address());
    // Both answers are set before SessionEvents is created, as its lookups start soon after and
    // are not repeated here.
    logind.knowsOurPid = knowsPid;
    logind.knowsAutoSession = knowsAuto;
    SessionEvents events(m_session, m_system);
    Recorder recorder;
    observe(events, recorder);
    // Without a session the expected path is empty, which can hold before any answer has come. The
    // next wait, for the question about auto, then shows that the search got that far.
    QTRY_COMPARE(events.sessionPath(), followed);
    // The fallback belongs to the case of an unknown process id: where logind knows our process,
    // auto must not be asked for.
    QTRY_COMPARE(logind.sessionsAsked, knowsPid ? QStringList() : QStringList{"auto"});
    settle(m_system);

    const QStringList sessions{FakeLogind::otherSession, FakeLogind::ourSession,
                               FakeLogind::displaySession};
    QStringList expected;
    for (const QString& session : sessions) {
        // Every one of the three sessions is locked, also those not followed. In the auto row the
        // locks of the other two come first and must leave no trace, so the list is lock, sleep.
        logind.lock(session, true);
        if (session == followed)
            expected << QStringLiteral("lock");
    }
    // Sleep belongs to the machine and not to a session, so it must arrive even in the row where
    // no session was found. It also marks the end of the locks.
    logind.sleep(true);
    expected << QStringLiteral("sleep");
    QTRY_COMPARE(recorder.events, expected);
}

void SessionEventsTest::followsANewOwnerOfTheName()
{
    auto first = std::make_unique<BusPeer>(m_sessionBus->address());
    QVERIFY(first->own(freedesktopSaver));
    SessionEvents events(m_session, m_system);
    Recorder recorder;
    observe(events, recorder);
    const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
    // Shows that the first owner is heard while it has the name, so that its later silence is due
    // to the release.
    first->emitSignal(screenSaverActive(path, freedesktopSaver, true));
    QTRY_COMPARE(recorder.events, QStringList{"lock"});

    // The screen saver restarts: the old one gives the name up, a new one takes it.
    first->release(freedesktopSaver);
    BusPeer second(m_sessionBus->address());
    // A bus name has one owner at a time, so the new peer takes it after the old one has released
    // it.
    QVERIFY(second.own(freedesktopSaver));
    // Comes from the former owner. Had it counted, an unlock would stand between the two locks.
    first->emitSignal(screenSaverActive(path, freedesktopSaver, false));
    second.emitSignal(screenSaverActive(path, freedesktopSaver, true));
    // The second lock repeats the state already reported and is still passed on, so it can be
    // counted as proof that the new owner is heard.
    QTRY_COMPARE(recorder.events, (QStringList{"lock", "lock"}));

    // And when the name is gone, nobody speaks for it.
    second.release(freedesktopSaver);
    second.emitSignal(screenSaverActive(path, freedesktopSaver, false));
    // The first peer speaks for the other name now, so its unlock counts again and gives the test
    // an event to wait for. This ownership, too, begins after observing has started.
    first->own(gnomeSaver);
    first->emitSignal(
        screenSaverActive(QStringLiteral("/org/gnome/ScreenSaver"), gnomeSaver, false));
    QTRY_COMPARE(recorder.events, (QStringList{"lock", "lock", "unlock"}));
}

void SessionEventsTest::registersOnce()
{
    BusPeer saver(m_sessionBus->address());
    QVERIFY(saver.own(gnomeSaver));
    SessionEvents events(m_session, m_system);
    Recorder first;
    Recorder second;
    observe(events, first);
    // A second call must not put the new handlers in the place of the first ones, nor make each
    // signal count twice.
    observe(events, second);

    const QString path = QStringLiteral("/org/gnome/ScreenSaver");
    saver.emitSignal(screenSaverActive(path, gnomeSaver, true));
    saver.emitSignal(screenSaverActive(path, gnomeSaver, false));
    QTRY_COMPARE(first.events, (QStringList{"lock", "unlock"}));
    // Checked after the first recorder has both events, so the signals have been handled by then
    // and an empty list means something.
    QVERIFY(second.events.isEmpty());
}

void SessionEventsTest::missingBusesGiveNoEvents()
{
    // Nothing listens at this path, so the result is a valid object that is not connected, as the
    // next check confirms.
    const QDBusConnection unreachable = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("unreachable"));
    QVERIFY(!unreachable.isConnected());
    SessionEvents events(unreachable, unreachable);
    Recorder recorder;
    // Called directly, since the observe helper would wait for answers from this test's own buses,
    // which these events do not use.
    events.observe(recorder.handlers());
    // Whatever it put off to the event loop is handled by now.
    QCoreApplication::processEvents();
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(events.sessionPath().isEmpty());
}

void SessionEventsTest::reachesTheModel()
{
    FakeLogind logind(m_systemBus->address());
    BusPeer saver(m_sessionBus->address());
    QVERIFY(saver.own(freedesktopSaver));
    SessionEvents events(m_session, m_system);
    ModelRig fixture;
    // The model calls observe itself; the test only hands over the events. They are declared
    // before the rig, so they are destroyed after it and the model's pointer to them stays good.
    AppModel& model = fixture.make(EngineServices{.systemEvents = &events});

    // Wake refreshes: the eye rest that fell due during sleep opens. The tick timer would do
    // the same a second after start, so this has to happen sooner.
    QElapsedTimer sinceStart;
    sinceStart.start();
    model.start();
    settle(m_session);
    settle(m_system);
    // The rig's clock jumps by a whole eye interval, which makes the rest due without that time
    // passing for real.
    fixture.clock.advance(model.interval(ReminderKind::eyes));
    logind.sleep(false);
    // The limit of 800 ms stays below the second after which the tick timer could open the rest.
    // The elapsed time is checked as well, because the steps since the start have already used
    // part of that second.
    QTRY_VERIFY_WITH_TIMEOUT(model.isResting(ReminderKind::eyes), 800);
    QVERIFY2(sinceStart.elapsed() < 1000, "the tick timer may have opened the rest");

    // Read after the wake has been handled, so that the sleep below accounts for exactly one more
    // write.
    const int writes = fixture.store->snapshotWrites;
    logind.sleep(true);
    QTRY_COMPARE(fixture.store->snapshotWrites, writes + 1);

    saver.emitSignal(
        screenSaverActive(QStringLiteral("/org/freedesktop/ScreenSaver"), freedesktopSaver, true));
    QTRY_VERIFY(model.screenLocked());
    // The eye rest opened by the wake is still open when the screen locks, and the lock must
    // freeze it and not end it.
    QVERIFY(model.lockFrozenRest().has(ReminderKind::eyes));
    // The unlock below comes from our session's path, and nothing before this line made sure that
    // the path was known.
    QTRY_COMPARE(events.sessionPath(), FakeLogind::ourSession);
    settle(m_system);
    // The lock came from the screen saver and the unlock comes from logind: the model keeps one
    // lock state that either source may change.
    logind.lock(FakeLogind::ourSession, false);
    QTRY_VERIFY(!model.screenLocked());
    QVERIFY(model.isResting(ReminderKind::eyes));
}

// Gives the tests a QCoreApplication: D-Bus needs an event loop, but no display. The moc output is
// included afterwards because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(SessionEventsTest)
#include "SessionEventsTest.moc"
