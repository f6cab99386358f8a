/*
 * Checks what happens to running countdowns and open rests when quiet hours, a pause, a screen
 * lock or sleep comes between. Time moves by hand through rig.clock, and the model acts on the new
 * time at the next refresh() or call. A pause moves remaining seconds out of nextFire and restEnds
 * into frozenCountdown and frozenRest; a lock parks open rests in lockFrozenRest. The tests follow
 * those seconds from one map to another and back, including when pause and lock overlap.
 */
#include "support/ModelRig.h"

#include <QTest>

// Quiet hours, the pause and the screen lock.
class PauseTest : public QObject {
    Q_OBJECT

private slots:
    void quietWindow_data();
    void quietWindow();
    void pauseFreezesAndResumes();
    void pauseFreezesWithAtLeastOneSecond();
    void resumeEarly();
    void pauseAgainSetsTheNewEnd();
    void pauseOfNoMinutesDoesNothing();
    void lockFreezesTheRestUntilUnlock();
    void unlockAppliesCatchUp_data();
    void unlockAppliesCatchUp();
    void pauseWhileLocked();
    void pauseEndsWhileLocked();
    void sleepWithoutLock();
};

void PauseTest::quietWindow_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<bool>("quiet");
    // The lambda fixes the argument types, so each value streamed into a row matches the type of
    // its column, which QTest requires.
    const auto row = [](const char* name, bool on, int start, int end, int h, int m, bool quiet) {
        QTest::newRow(name) << on << start << end << h << m << quiet;
    };
    // Window ends are minutes after midnight: 1320 is 22:00 and 480 is 08:00. A start later than
    // the end makes the window run over midnight.
    row("night 22:00", true, 1320, 480, 22, 0, true);
    row("night 23:30", true, 1320, 480, 23, 30, true);
    row("night 07:59", true, 1320, 480, 7, 59, true);
    // The start minute belongs to the window and the end minute does not: 22:00 is quiet, 08:00 is
    // not.
    row("night 08:00", true, 1320, 480, 8, 0, false);
    row("night 21:59", true, 1320, 480, 21, 59, false);
    row("day 09:00", true, 540, 1020, 9, 0, true);
    row("day 12:00", true, 540, 1020, 12, 0, true);
    row("day 08:59", true, 540, 1020, 8, 59, false);
    row("day 17:00", true, 540, 1020, 17, 0, false);
    // Equal ends make an empty window, not a whole day of quiet.
    row("equal ends", true, 600, 600, 10, 0, false);
    row("switched off", false, 1320, 480, 23, 0, false);
}

void PauseTest::quietWindow()
{
    QFETCH(bool, enabled);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(bool, quiet);
    ModelRig rig;
    AppModel& model = rig.make();
    model.setQuietEnabled(enabled);
    model.setQuietStartMinutes(start);
    model.setQuietEndMinutes(end);
    // Seconds within the minute do not matter.
    QCOMPARE(model.isQuiet(localTime(2026, 3, 10, hour, minute, 59.5)), quiet);
    // Together with the check at 59.5 seconds this pins whole minutes: 07:59:59.5 is still quiet
    // and 21:59:59.5 is not yet.
    QCOMPARE(model.isQuiet(localTime(2026, 3, 10, hour, minute)), quiet);
}

void PauseTest::pauseFreezesAndResumes()
{
    ModelRig rig;
    AppModel& model = rig.make();
    rig.clock.advance(820);
    model.beginRest(ReminderKind::stand, false, false);
    // At 900 s the eyes countdown of 1200 s has 300 s left, and the stand rest of 120 s, opened at
    // 820 s, has 40 s left.
    rig.clock.advance(80); // stand rest: 40 s left; eyes due in 300 s
    model.refresh();
    const int syncs = rig.panels.syncs;
    model.pause(15);
    QCOMPARE(*model.frozenCountdown().get(ReminderKind::eyes), 300.0);
    QCOMPARE(*model.frozenRest().get(ReminderKind::stand), 40.0);
    // While paused the absolute times are gone; only the remaining seconds are kept, so the clock
    // can run on without making anything due.
    QVERIFY(model.restEnds().empty());
    QVERIFY(model.nextFire().empty());
    QCOMPARE(rig.panels.syncs, syncs + 1);
    QVERIFY(model.isPaused());

    rig.clock.advance(15 * 60);
    model.refresh();
    QVERIFY(!model.isPaused());
    // The pause ends at exactly its last second, and both remainders are added to the current
    // time, so the 15 minutes cost neither reminder anything.
    QCOMPARE(*model.nextFire().get(ReminderKind::eyes), rig.clock.now() + 300);
    QCOMPARE(*model.restEnds().get(ReminderKind::stand), rig.clock.now() + 40);
}

void PauseTest::pauseFreezesWithAtLeastOneSecond()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.beginRest(ReminderKind::eyes, true, false);
    model.beginRest(ReminderKind::stand, true, true);
    // The eyes rest of 20 s has 0.5 s left here, which the pause rounds up to 1.
    rig.clock.advance(19.5);
    model.pause(15);
    QCOMPARE(*model.frozenRest().get(ReminderKind::eyes), 1.0);
    model.resume();
    rig.clock.advance(200);
    model.refresh();
    model.pause(15);
    // The held stand rest has run past its end, so it freezes at 0 and is not raised to 1. It must
    // come back open and still held, since a held rest does not close by itself.
    QCOMPARE(*model.frozenRest().get(ReminderKind::stand), 0.0);
    model.resume();
    QVERIFY(model.isResting(ReminderKind::stand));
    QVERIFY(model.heldRest().contains(ReminderKind::stand));
}

void PauseTest::resumeEarly()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.pause(30);
    rig.clock.advance(180);
    const int syncs = rig.panels.syncs;
    model.resume();
    QVERIFY(!model.pauseUntil());
    // The pause began with the full 1200 s left, and the 180 s spent in it do not count.
    QCOMPARE(*model.nextFire().get(ReminderKind::eyes), rig.clock.now() + 1200);
    QVERIFY(model.frozenCountdown().empty());
    QVERIFY(rig.panels.syncs > syncs);
    // Written at once, so a crash after resuming does not start paused again.
    const QJsonObject stored = rig.storedSnapshot();
    QVERIFY(!stored.contains(QStringLiteral("pauseUntil")));
    QVERIFY(!stored.contains(QStringLiteral("eyesFrozenCountdown")));
    QCOMPARE(stored.value(QStringLiteral("eyesNextFire")).toDouble(), rig.clock.now() + 1200);
}

void PauseTest::pauseAgainSetsTheNewEnd()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.pause(120);
    const double frozen = *model.frozenCountdown().get(ReminderKind::stand);
    rig.clock.advance(60);
    model.pause(15);
    // The later call sets the end even when that is sooner: the first pause had 119 minutes left,
    // the new one has 15.
    QCOMPARE(*model.pauseUntil(), rig.clock.now() + 15 * 60);
    // The frozen value is kept and not taken again, as nextFire is empty during a pause and holds
    // nothing to measure from.
    QCOMPARE(*model.frozenCountdown().get(ReminderKind::stand), frozen);
}

void PauseTest::pauseOfNoMinutesDoesNothing()
{
    ModelRig rig;
    AppModel& model = rig.make();
    const int writes = rig.store->snapshotWrites;
    model.pause(0);
    model.pause(-5);
    QVERIFY(!model.pauseUntil());
    // No snapshot is written either, so a refused pause leaves no trace in the store.
    QCOMPARE(rig.store->snapshotWrites, writes);
}

void PauseTest::lockFreezesTheRestUntilUnlock()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.beginRest(ReminderKind::eyes, false, false);
    rig.clock.advance(10);
    model.setScreenLocked(true);
    QCOMPARE(*model.lockFrozenRest().get(ReminderKind::eyes), 10.0);
    // Under the lock the rest does not count as open; its remaining 10 s live only in
    // lockFrozenRest.
    QVERIFY(!model.isResting(ReminderKind::eyes));
    model.setScreenLocked(true); // repeated events are ignored
    rig.clock.advance(300);
    model.refresh();
    QVERIFY(!model.isResting(ReminderKind::eyes));
    model.setScreenLocked(false);
    // The 300 s under the lock are not taken off the rest.
    QCOMPARE(model.restRemaining(ReminderKind::eyes), 10.0);
    QVERIFY(model.isResting(ReminderKind::eyes));
}

void PauseTest::unlockAppliesCatchUp_data()
{
    QTest::addColumn<double>("lockedMinutes");
    QTest::addColumn<bool>("opens");
    QTest::newRow("28 minutes late") << 30.0 << true;
    QTest::newRow("58 minutes late") << 60.0 << false;
}

void PauseTest::unlockAppliesCatchUp()
{
    QFETCH(double, lockedMinutes);
    QFETCH(bool, opens);
    ModelRig rig;
    AppModel& model = rig.make();
    // With the eyes off, the stand reminder is the only one that can come due.
    model.setEnabled(ReminderKind::eyes, false);
    rig.clock.advance(43 * 60); // stand due in 2 minutes
    model.setScreenLocked(true);
    rig.clock.advance(lockedMinutes * 60);
    // A refresh under the lock must leave the overdue reminder for the unlock to judge.
    model.refresh();
    QVERIFY(!model.isResting(ReminderKind::stand)); // nothing opens while locked
    model.setScreenLocked(false);
    // Stand was due 2 minutes after the lock, so 30 locked minutes make it 28 late and it still
    // opens. At 58 minutes late it is skipped, and a full 45 minute countdown starts from the
    // unlock.
    QCOMPARE(model.isResting(ReminderKind::stand), opens);
    if (!opens)
        QCOMPARE(*model.nextFire().get(ReminderKind::stand), rig.clock.now() + 2700);
}

void PauseTest::pauseWhileLocked()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.beginRest(ReminderKind::eyes, false, false);
    rig.clock.advance(4);
    model.setScreenLocked(true);
    model.pause(15);
    // The pause takes the rest over from the lock: its 16 s move from lockFrozenRest to
    // frozenRest. The unlock therefore does not reopen it; the end of the pause does.
    QVERIFY(model.lockFrozenRest().empty());
    QCOMPARE(*model.frozenRest().get(ReminderKind::eyes), 16.0);
    model.setScreenLocked(false);
    QVERIFY(!model.isResting(ReminderKind::eyes));
    rig.clock.advance(15 * 60);
    model.refresh();
    QCOMPARE(model.restRemaining(ReminderKind::eyes), 16.0);
}

void PauseTest::pauseEndsWhileLocked()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.beginRest(ReminderKind::eyes, false, false);
    rig.clock.advance(4);
    model.pause(15);
    model.setScreenLocked(true);
    rig.clock.advance(15 * 60);
    const int hides = rig.panels.hides;
    model.refresh();
    QVERIFY(!model.pauseUntil());
    QVERIFY(model.restEnds().empty());
    // This is the other way round: the pause runs out under the lock, so the rest moves from
    // frozenRest to lockFrozenRest and waits for the unlock.
    QCOMPARE(*model.lockFrozenRest().get(ReminderKind::eyes), 16.0);
    QCOMPARE(rig.panels.hides, hides + 1);
}

void PauseTest::sleepWithoutLock()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.beginRest(ReminderKind::stand, false, false);
    // No refresh runs during these 600 s, as in sleep, so the rest of 120 s is long over when the
    // model next looks.
    rig.clock.advance(600);
    model.refresh(); // the wake
    QVERIFY(!model.restEnds().has(ReminderKind::stand));
    QCOMPARE(model.penaltyLevel(ReminderKind::stand), 0);
    // The rest counts as completed, without a penalty, and the new countdown starts at the wake,
    // not at the moment the rest ran out.
    QCOMPARE(*model.nextFire().get(ReminderKind::stand), rig.clock.now() + 2700);
}

QTEST_GUILESS_MAIN(PauseTest)
#include "tst_pause.moc"
