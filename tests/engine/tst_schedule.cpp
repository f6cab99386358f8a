/*
 * Drives the model's one-second tick by hand and pins down what a tick may change. A test gets a
 * running model from a rig, moves the rig's clock and calls refresh(), which does the work of one
 * tick however much time has passed. Results come from the model's per-kind maps and the rig's
 * counters; a count is taken just before the step it measures, because setup can write and sync
 * too.
 */
#include "support/ModelRig.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

// The one-second tick: its order, the catch-up rule and the queries the views use.
class ScheduleTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartCountsDownBoth();
    void catchUp_data();
    void catchUp();
    void bothDueOpenEyesFirst();
    void quietHoursHoldDueRemindersOnly();
    void penaltyDoesNotShortenCatchUp();
    void pausedTickOnlyMovesTheClock();
    void pauseEndResumesOnTheTick();
    void lockedTickFreezesOpenRests_data();
    void lockedTickFreezesOpenRests();
    void clockSetBack_data();
    void clockSetBack();
    void heldRestOutlivesItsEnd();
    void restEndsByItselfAsCompleted();
    void switchedOffKindIsSkipped();
    void idleTickWritesAndSyncsNothing();
    void tickTakesDownWindowsWithNoRest_data();
    void tickTakesDownWindowsWithNoRest();
    void startTwiceIsHarmless();
    void signature();
    void priorities();
};

void ScheduleTest::firstStartCountsDownBoth()
{
    ModelRig rig;
    AppModel& model = rig.make();
    QCOMPARE(*model.nextFire().get(ReminderKind::eyes), rig.clock.now() + 1200);
    QCOMPARE(*model.nextFire().get(ReminderKind::stand), rig.clock.now() + 2700);
    QCOMPARE(model.tick(), rig.clock.now());
}

// Lateness counts from the due time. Up to and including one interval, 1200 s, the rest still
// opens; at 1200.5 s it is dropped and a full countdown starts from the tick.
void ScheduleTest::catchUp_data()
{
    QTest::addColumn<double>("late");
    QTest::addColumn<bool>("opens");
    QTest::newRow("30 s late") << 30.0 << true;
    QTest::newRow("due this second") << 0.0 << true;
    QTest::newRow("exactly one interval") << 1200.0 << true;
    QTest::newRow("just over one interval") << 1200.5 << false;
    QTest::newRow("25 minutes late") << 1500.0 << false;
}

void ScheduleTest::catchUp()
{
    QFETCH(double, late);
    QFETCH(bool, opens);
    ModelRig rig;
    AppModel& model = rig.make();
    // With stand on, the 25-minute row would be blurred: 1200 + 1500 = 2700 s after the start is
    // the very second stand comes due.
    model.setEnabled(ReminderKind::stand, false);
    rig.clock.set(*model.nextFire().get(ReminderKind::eyes) + late);
    const int writes = rig.store->snapshotWrites;
    model.refresh();
    QCOMPARE(model.isResting(ReminderKind::eyes), opens);
    if (!opens)
        QCOMPARE(*model.nextFire().get(ReminderKind::eyes), rig.clock.now() + 1200);
    QCOMPARE(rig.store->snapshotWrites, writes + 1);
}

void ScheduleTest::bothDueOpenEyesFirst()
{
    ModelRig rig;
    AppModel& model = rig.make();
    // Shortening the interval pulls stand's running countdown in from 2700 s to 1200 s, so both
    // fall due in one tick.
    model.setIntervalMinutes(ReminderKind::stand, 20);
    rig.clock.advance(1200);
    model.refresh();
    QVERIFY(model.isResting(ReminderKind::eyes));
    QVERIFY(model.isResting(ReminderKind::stand));
    // The tick handles eyes first, and each kind posts and plays for itself.
    QCOMPARE(rig.notifier.posts.size(), size_t(2));
    QCOMPARE(rig.notifier.posts[0].kind, ReminderKind::eyes);
    QCOMPARE(rig.notifier.posts[1].kind, ReminderKind::stand);
    QCOMPARE(rig.sound.plays, 2);
}

void ScheduleTest::quietHoursHoldDueRemindersOnly()
{
    ModelRig rig;
    rig.clock.set(localTime(2026, 3, 10, 21, 50));
    AppModel& model = rig.make();
    model.setQuietEnabled(true); // 22:00 to 08:00
    // 900 s from 21:50 end at 22:05, within quiet hours. They hold back new reminders, but an open
    // rest still runs out.
    model.setRestSeconds(ReminderKind::stand, 900);
    model.beginRest(ReminderKind::stand, false, false);
    model.setEnabled(ReminderKind::eyes, false);
    model.setEnabled(ReminderKind::eyes, true); // counts from 21:50 again
    rig.clock.set(localTime(2026, 3, 10, 22, 10));
    model.refresh();
    QVERIFY(!model.isResting(ReminderKind::eyes));  // due at 22:10, but quiet
    QVERIFY(!model.isResting(ReminderKind::stand)); // ended on time
    QVERIFY(!model.restEnds().has(ReminderKind::stand));
    // Counted from the tick that noticed the end, 22:10, so stand is due at 22:55 and not 45
    // minutes after 22:05.
    QCOMPARE(*model.nextFire().get(ReminderKind::stand), rig.clock.now() + 2700);

    // A kind switched on during a pause that ends in quiet hours gets no countdown yet.
    model.setEnabled(ReminderKind::stand, false);
    model.pause(15);
    model.setEnabled(ReminderKind::stand, true);
    rig.clock.advance(15 * 60);
    model.refresh();
    QVERIFY(!model.pauseUntil());
    QVERIFY(!model.nextFire().has(ReminderKind::stand));

    // At 08:00 the eye reminder is far more than one interval late: it starts over.
    rig.clock.set(localTime(2026, 3, 11, 8, 0));
    // Quiet hours exclude their end, so at 08:00 sharp the tick works again and gives stand the
    // countdown it lacked, due 08:45.
    model.refresh();
    QVERIFY(!model.isResting(ReminderKind::eyes));
    QCOMPARE(*model.nextFire().get(ReminderKind::eyes), rig.clock.now() + 1200);
    QCOMPARE(*model.nextFire().get(ReminderKind::stand), rig.clock.now() + 2700);
}

void ScheduleTest::penaltyDoesNotShortenCatchUp()
{
    ModelRig rig;
    AppModel& model = rig.make();
    // Each round of opening and postponing raises the penalty. After two, the interval is 1200 *
    // 0.6 = 720 s and the rest 20 * 2 = 40 s.
    model.beginRest(ReminderKind::eyes, false, false);
    model.snooze(ReminderKind::eyes, 1);
    model.beginRest(ReminderKind::eyes, true, false);
    model.snooze(ReminderKind::eyes, 1);
    QCOMPARE(model.effectiveInterval(ReminderKind::eyes), 720.0);
    // 15 minutes late is more than the penalised 12 but within the plain 20.
    rig.clock.set(*model.nextFire().get(ReminderKind::eyes) + 15 * 60);
    model.refresh();
    QVERIFY(model.isResting(ReminderKind::eyes));
    QCOMPARE(model.restDuration(ReminderKind::eyes), 40.0);
}

void ScheduleTest::pausedTickOnlyMovesTheClock()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.pause(30);
    const int writes = rig.store->snapshotWrites;
    const int syncs = rig.panels.syncs;
    QSignalSpy ticked(&model, &AppModel::tickChanged);
    // 25 minutes run past the eye countdown but not the 30-minute pause. The tick moves and
    // announces the time, opens nothing, and timeUntil() keeps showing the frozen 1200 s.
    rig.clock.advance(25 * 60);
    model.refresh();
    QCOMPARE(ticked.count(), 1);
    QCOMPARE(model.tick(), rig.clock.now());
    QCOMPARE(rig.store->snapshotWrites, writes);
    QCOMPARE(rig.panels.syncs, syncs);
    QCOMPARE(model.upcomingPriority(), ReminderKind::eyes);
    QCOMPARE(model.timeUntil(ReminderKind::eyes), 1200.0);
}

void ScheduleTest::pauseEndResumesOnTheTick()
{
    ModelRig rig;
    AppModel& model = rig.make();
    rig.clock.advance(900); // eyes due in 5 minutes
    model.pause(15);
    // The pause is over at its exact end. The 1200 - 900 = 300 s frozen when it began now count
    // from this tick.
    rig.clock.advance(15 * 60);
    const int writes = rig.store->snapshotWrites;
    model.refresh();
    QVERIFY(!model.pauseUntil());
    QCOMPARE(*model.nextFire().get(ReminderKind::eyes), rig.clock.now() + 300);
    QCOMPARE(rig.store->snapshotWrites, writes + 1);
}

// The eye rest lasts 20 s, so 12.5 s left means 7.5 s have passed, and -3 means 23. A rest past
// its end freezes at 1 s, but a held one at 0.
void ScheduleTest::lockedTickFreezesOpenRests_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<bool>("held");
    QTest::addColumn<double>("frozen");
    QTest::newRow("12.5 s left") << 12.5 << false << 12.5;
    QTest::newRow("ended 3 s ago") << -3.0 << false << 1.0;
    QTest::newRow("held, ended 3 s ago") << -3.0 << true << 0.0;
}

void ScheduleTest::lockedTickFreezesOpenRests()
{
    QFETCH(double, left);
    QFETCH(bool, held);
    QFETCH(double, frozen);
    ModelRig rig;
    AppModel& model = rig.make();
    model.setScreenLocked(true);
    // A rest the user opens while locked skips the lock test and is left for the tick.
    model.beginRest(ReminderKind::eyes, true, held);
    rig.clock.advance(20 - left);
    const int hides = rig.panels.hides;
    const int writes = rig.store->snapshotWrites;
    model.refresh();
    QVERIFY(!model.restEnds().has(ReminderKind::eyes));
    QCOMPARE(*model.lockFrozenRest().get(ReminderKind::eyes), frozen);
    QCOMPARE(rig.panels.hides, hides + 1);
    QCOMPARE(rig.store->snapshotWrites, writes + 1);
    // The first tick moved the rest to lockFrozenRest(). This one hides the panels again but has
    // nothing left to freeze or write.
    model.refresh();
    QCOMPARE(rig.panels.hides, hides + 2);
    QCOMPARE(rig.store->snapshotWrites, writes + 1);
}

using Setup = std::function<void(AppModel&)>;
Q_DECLARE_METATYPE(Setup)

void ScheduleTest::clockSetBack_data()
{
    // Setting the clock back lengthens what is pending. After an hour a 20 s rest has 3620 s to go
    // and is cut to 20; after four seconds it has 24, which a small tolerance lets stand.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<double>("back");
    QTest::addColumn<double>("left");
    const Setup resting = [](AppModel& m) { m.beginRest(ReminderKind::eyes, false, false); };
    const Setup counting = [](AppModel&) {};
    // A 10-minute postponement outlasts the 5-minute interval, so the interval alone cannot be the
    // limit: 600 s stay, and 4200 s are cut back to 600.
    const Setup postponed = [](AppModel& m) {
        m.setIntervalMinutes(ReminderKind::eyes, 5);
        m.beginRest(ReminderKind::eyes, false, false);
        m.snooze(ReminderKind::eyes, 10);
    };
    QTest::newRow("rest, an hour back") << resting << 3600.0 << 20.0;
    QTest::newRow("rest, four seconds back") << resting << 4.0 << 24.0;
    QTest::newRow("countdown, an hour back") << counting << 3600.0 << 1200.0;
    QTest::newRow("postponement, no change") << postponed << 0.0 << 600.0;
    QTest::newRow("postponement, an hour back") << postponed << 3600.0 << 600.0;
}

// A rest or countdown the clock's step back has put further ahead than any can last is cut on the
// next tick, and written.
void ScheduleTest::clockSetBack()
{
    QFETCH(Setup, setup);
    QFETCH(double, back);
    QFETCH(double, left);
    ModelRig rig;
    AppModel& model = rig.make();
    model.setEnabled(ReminderKind::stand, false);
    setup(model);
    rig.clock.advance(-back);
    model.refresh();
    const auto eyes = ReminderKind::eyes;
    QCOMPARE(model.isResting(eyes) ? model.restRemaining(eyes) : model.timeUntil(eyes), left);
    const QJsonObject stored = rig.storedSnapshot();
    const char* field = model.isResting(eyes) ? "eyesRestEnd" : "eyesNextFire";
    QCOMPARE(stored.value(QLatin1String(field)).toDouble(), rig.clock.now() + left);
}

void ScheduleTest::heldRestOutlivesItsEnd()
{
    ModelRig rig;
    AppModel& model = rig.make();
    // A quick rest is a held eye rest. The tick does not close it when its time is up, and the
    // time left stops at 0.
    model.beginQuickRest();
    rig.clock.advance(3600);
    model.refresh();
    QVERIFY(model.isResting(ReminderKind::eyes));
    QCOMPARE(model.restRemaining(ReminderKind::eyes), 0.0);
    QCOMPARE(model.restingPriority(), ReminderKind::eyes);
}

void ScheduleTest::restEndsByItselfAsCompleted()
{
    ModelRig rig;
    AppModel& model = rig.makeWithEyeRestBackFromPostponing();
    QCOMPARE(model.restDuration(ReminderKind::eyes), 30.0);
    // The penalty from the earlier postponement made 20 s into 30. A rest that runs out, even at
    // its exact end, counts as completed and clears penalty and postponements.
    rig.clock.advance(30);
    model.refresh();
    QVERIFY(!model.restEnds().has(ReminderKind::eyes));
    QCOMPARE(model.penaltyLevel(ReminderKind::eyes), 0);
    QCOMPARE(model.snoozeCount(ReminderKind::eyes), 0);
    QCOMPARE(*model.nextFire().get(ReminderKind::eyes), rig.clock.now() + 1200);
    QCOMPARE(rig.notifier.withdrawals.back(), ReminderKind::eyes);
}

void ScheduleTest::switchedOffKindIsSkipped()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.setEnabled(ReminderKind::stand, false);
    // Left on, stand would be 4000 - 2700 = 1300 s late, within one interval, and would open.
    rig.clock.advance(4000);
    model.refresh();
    QVERIFY(!model.nextFire().has(ReminderKind::stand));
    QVERIFY(!model.isResting(ReminderKind::stand));
}

void ScheduleTest::idleTickWritesAndSyncsNothing()
{
    ModelRig rig;
    AppModel& model = rig.make();
    const int writes = rig.store->snapshotWrites;
    QSignalSpy moved(&model, &AppModel::stateChanged);
    for (int second = 0; second < 10; ++second) {
        rig.clock.advance(1);
        model.refresh();
    }
    QCOMPARE(rig.store->snapshotWrites, writes);
    QCOMPARE(rig.panels.syncs, 0);
    QCOMPARE(moved.count(), 0);

    // While a rest shows, every tick keeps the panels in step; the tick that closes it syncs once.
    model.beginRest(ReminderKind::eyes, true, false);
    const int syncs = rig.panels.syncs;
    rig.clock.advance(1);
    model.refresh();
    QCOMPARE(rig.panels.syncs, syncs + 1);
}

void ScheduleTest::tickTakesDownWindowsWithNoRest_data()
{
    QTest::addColumn<bool>("paused");
    QTest::newRow("running") << false;
    QTest::newRow("paused") << true;
}

void ScheduleTest::tickTakesDownWindowsWithNoRest()
{
    QFETCH(bool, paused);
    ModelRig rig;
    AppModel& model = rig.make();
    if (paused)
        model.pause(15);
    // Set on the panels directly, so the model has no rest that explains them. The tick has to
    // look at the panels themselves, even in a pause.
    rig.panels.up = true; // left up, with nothing resting
    rig.clock.advance(1);
    model.refresh();
    QVERIFY(!rig.panels.up);
}

void ScheduleTest::startTwiceIsHarmless()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.start();
    QVERIFY(model.started());
    const int writes = rig.store->snapshotWrites;
    model.start();
    QCOMPARE(rig.store->snapshotWrites, writes);
}

void ScheduleTest::signature()
{
    ModelRig rig;
    AppModel& model = rig.make();
    // Eyes come first in the text whichever rest opened first; below, stand opens before eyes.
    QCOMPARE(model.restSignature(), QStringLiteral("eyes:-|stand:-"));
    model.beginRest(ReminderKind::stand, true, false);
    QCOMPARE(model.restSignature(), QStringLiteral("eyes:-|stand:rest"));
    model.beginRest(ReminderKind::eyes, true, false);
    QCOMPARE(model.restSignature(), QStringLiteral("eyes:rest|stand:rest"));
}

void ScheduleTest::priorities()
{
    ModelRig rig;
    AppModel& model = rig.make();
    QCOMPARE(model.upcomingPriority(), ReminderKind::eyes);
    // A longer interval does not stretch a running countdown, so eyes must be switched off and on
    // to count 45 minutes. The tie then goes to eyes.
    model.setIntervalMinutes(ReminderKind::eyes, 45);
    model.setEnabled(ReminderKind::eyes, false);
    model.setEnabled(ReminderKind::eyes, true); // both due in 45 minutes from the same moment
    model.setEnabled(ReminderKind::stand, false);
    model.setEnabled(ReminderKind::stand, true);
    QCOMPARE(model.upcomingPriority(), ReminderKind::eyes);
    QVERIFY(!model.restingPriority());

    model.setRestSeconds(ReminderKind::stand, 20);
    model.beginRest(ReminderKind::stand, true, false);
    model.beginRest(ReminderKind::eyes, true, false);
    QCOMPARE(model.restingPriority(), ReminderKind::eyes); // both end in 20 s
    rig.clock.advance(1);
    model.refresh();
    // The reset closes the eye rest and starts its countdown. Stand is still resting and has none,
    // so the two queries name different kinds.
    model.reset(ReminderKind::eyes);
    QCOMPARE(model.restingPriority(), ReminderKind::stand);
    QCOMPARE(model.upcomingPriority(), ReminderKind::eyes);
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc include below serves
// the Q_OBJECT class declared in this .cpp file.
QTEST_GUILESS_MAIN(ScheduleTest)
#include "tst_schedule.moc"
