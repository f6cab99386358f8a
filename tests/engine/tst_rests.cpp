/*
 * Checks the life of a rest: who may open it, how it may end, and what each ending does to the
 * next countdown and rest. In beginRest the first flag marks the user's own rest and the second a
 * held one, which stays open past its end. Postponing, resetting or ending a rest early raises a
 * penalty level that shortens the interval and lengthens the rest, while completing it does not.
 * The last tests follow the prompt index, which rotates over 18 lines and is brought into range
 * when restored.
 */
#include "engine/RestPrompts.h"
#include "status/StatusTexts.h"
#include "support/ModelRig.h"

#include <QSignalSpy>
#include <QTest>

// Rests opened and closed, what postponing and ending early cost, and the prompt lines.
class RestsTest : public QObject {
    Q_OBJECT

private slots:
    void penaltyTable_data();
    void penaltyTable();
    void penaltyFloorAndCaps();
    void earlyEndBeforeHalfwayIsRefused_data();
    void earlyEndBeforeHalfwayIsRefused();
    void pressWhileZeroShowsCompletes_data();
    void pressWhileZeroShowsCompletes();
    void postponementsAreLimited();
    void penaltiesOffCountNothing();
    void refusals();
    void userRestReplacesAnOpenRest();
    void heldRestEndedAfterItsEndCompletes();
    void resetCountsOnlyDuringARest();
    void automaticRestNotifiesAndChimes();
    void quickRest();
    void promptRotation();
    void restorePrompt_data();
    void restorePrompt();

private:
    // Raises the eye penalty to the given level through postponements and resets.
    static void dodge(AppModel& model, int times);
};

void RestsTest::dodge(AppModel& model, int times)
{
    for (int i = 0; i < times; ++i) {
        // The rest must be open when reset is called, because a reset outside a rest adds no
        // level. The user's flag lets it open whatever the countdown says.
        model.beginRest(ReminderKind::eyes, true, false);
        model.reset(ReminderKind::eyes);
    }
}

void RestsTest::penaltyTable_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("eyesCountdown");
    QTest::addColumn<double>("eyesRest");
    QTest::addColumn<double>("standCountdown");
    QTest::addColumn<double>("standRest");
    QTest::newRow("0") << 0 << 20 * 60.0 << 20.0 << 45 * 60.0 << 120.0;
    // Each level takes a fifth off the set interval and adds half of the set rest. At level 2 the
    // eyes get 20 - 2 * 4 = 12 minutes and 20 + 2 * 10 = 40 s; stand gets 45 - 2 * 9 = 27 minutes
    // and 120 + 2 * 60 = 240 s.
    QTest::newRow("1") << 1 << 16 * 60.0 << 30.0 << 36 * 60.0 << 180.0;
    QTest::newRow("2") << 2 << 12 * 60.0 << 40.0 << 27 * 60.0 << 240.0;
    QTest::newRow("3") << 3 << 8 * 60.0 << 50.0 << 18 * 60.0 << 300.0;
    QTest::newRow("4") << 4 << 4 * 60.0 << 60.0 << 9 * 60.0 << 360.0;
    // Five dodges still give level 4, which keeps the interval from reaching zero.
    QTest::newRow("stays at 4") << 5 << 4 * 60.0 << 60.0 << 9 * 60.0 << 360.0;
}

void RestsTest::penaltyTable()
{
    QFETCH(int, level);
    QFETCH(double, eyesCountdown);
    QFETCH(double, eyesRest);
    QFETCH(double, standCountdown);
    QFETCH(double, standRest);
    ModelRig rig;
    AppModel& model = rig.make();
    dodge(model, level);
    // Stand is raised separately, since each reminder keeps its own level.
    for (int i = 0; i < level; ++i) {
        model.beginRest(ReminderKind::stand, true, false);
        model.reset(ReminderKind::stand);
    }
    QCOMPARE(model.penaltyLevel(ReminderKind::eyes), std::min(level, 4));
    QCOMPARE(model.effectiveInterval(ReminderKind::eyes), eyesCountdown);
    QCOMPARE(model.restDuration(ReminderKind::eyes), eyesRest);
    QCOMPARE(model.effectiveInterval(ReminderKind::stand), standCountdown);
    QCOMPARE(model.restDuration(ReminderKind::stand), standRest);
    // The reset that made the last dodge scheduled the shortened countdown.
    if (level > 0)
        QCOMPARE(*model.nextFire().get(ReminderKind::eyes) - rig.clock.now(), eyesCountdown);
}

void RestsTest::penaltyFloorAndCaps()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.setIntervalMinutes(ReminderKind::eyes, 1);
    dodge(model, 5);
    // At level 4 a fifth of one minute would be 12 s, but the countdown does not go below 60 s.
    QCOMPARE(model.effectiveInterval(ReminderKind::eyes), 60.0);
    model.setRestSeconds(ReminderKind::eyes, 250);
    // Level 4 would triple 250 s to 750 s; the eyes rest is capped at 300 s.
    QCOMPARE(model.restDuration(ReminderKind::eyes), 300.0);

    model.setRestSeconds(ReminderKind::stand, 900);
    model.beginRest(ReminderKind::stand, true, false);
    model.reset(ReminderKind::stand);
    model.beginRest(ReminderKind::stand, true, false);
    model.reset(ReminderKind::stand);
    QCOMPARE(model.penaltyLevel(ReminderKind::stand), 2);
    // Level 2 would double 900 s to 1800 s, yet the stand rest stays at 900 s. Its cap is thus
    // higher than that of the eyes.
    QCOMPARE(model.restDuration(ReminderKind::stand), 900.0);
}

void RestsTest::earlyEndBeforeHalfwayIsRefused_data()
{
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<bool>("ends");
    QTest::newRow("after 5 s") << 5.0 << false;
    QTest::newRow("after 9.75 s") << 9.75 << false;
    // Half of the 20 s rest is 10 s, but the check gives way slightly before it: 9.8 s is enough
    // and 9.75 s is not.
    QTest::newRow("after 9.8 s") << 9.8 << true;
    QTest::newRow("after 15 s") << 15.0 << true;
}

void RestsTest::earlyEndBeforeHalfwayIsRefused()
{
    QFETCH(double, elapsed);
    QFETCH(bool, ends);
    ModelRig rig;
    AppModel& model = rig.make();
    model.beginRest(ReminderKind::eyes, false, false);
    rig.clock.advance(elapsed);
    model.refresh();
    // blockedBeforeHalfway and finishRest must agree, so that what the model reports as blocked is
    // also what it refuses.
    QCOMPARE(model.blockedBeforeHalfway(ReminderKind::eyes), !ends);
    model.finishRest(ReminderKind::eyes, false);
    QCOMPARE(model.isResting(ReminderKind::eyes), !ends);
    if (ends) {
        QCOMPARE(model.penaltyLevel(ReminderKind::eyes), 1);
        // An early end that is accepted still costs a level: the next countdown is 16 minutes
        // instead of 20, and the next rest 30 s instead of 20.
        QCOMPARE(*model.nextFire().get(ReminderKind::eyes) - rig.clock.now(), 16 * 60.0);
        QCOMPARE(model.restDuration(ReminderKind::eyes), 30.0);
    } else {
        // A refused end is free: the rest goes on and no level is added.
        QCOMPARE(model.penaltyLevel(ReminderKind::eyes), 0);
    }
}

void RestsTest::pressWhileZeroShowsCompletes_data()
{
    QTest::addColumn<double>("leftAtTick");
    QTest::addColumn<double>("sinceTick");
    QTest::addColumn<bool>("completes");
    QTest::newRow("0:00 from a tick half a second off") << 0.5 << 0.0 << true;
    // The label rounds down to whole seconds, so anything below 1 s reads 0:00, even 0.95 s.
    QTest::newRow("0:00 from a late tick") << 0.95 << 0.0 << true;
    QTest::newRow("0:00, pressed between ticks") << 0.5 << 0.3 << true;
    QTest::newRow("0:01") << 1.5 << 0.0 << false;
    // Exactly 1 s left still reads 0:01, so the press ends the rest early and costs a level.
    QTest::newRow("0:01 just turning") << 1.0 << 0.0 << false;
}

// The last second reads 0:00; pressing Done then completes the rest, as the tick lands half a
// second off the shown seconds and the press comes between ticks.
void RestsTest::pressWhileZeroShowsCompletes()
{
    QFETCH(double, leftAtTick);
    QFETCH(double, sinceTick);
    QFETCH(bool, completes);
    ModelRig rig;
    AppModel& model = rig.make();
    model.beginRest(ReminderKind::eyes, false, false);
    rig.clock.advance(20 - leftAtTick);
    model.refresh();
    // The label is read right after the refresh, before the clock moves on, because the press is
    // judged by what the user saw at the tick.
    QCOMPARE(StatusTexts(model).primaryLabel(ReminderKind::eyes) == QLatin1String("0:00"),
             completes);
    // In the row pressed between ticks, 0.5 s were left at the tick and 0.2 s are left at the
    // press.
    rig.clock.advance(sinceTick);
    model.finishRest(ReminderKind::eyes, false);
    QVERIFY(!model.isResting(ReminderKind::eyes));
    QCOMPARE(model.penaltyLevel(ReminderKind::eyes), completes ? 0 : 1);
}

void RestsTest::postponementsAreLimited()
{
    ModelRig rig;
    AppModel& model = rig.make();
    // Each count is announced on its own reminder, once for every change.
    QSignalSpy levelAnnounced(&model.reminder(ReminderKind::stand), &Reminder::penaltyLevelChanged);
    QSignalSpy countAnnounced(&model.reminder(ReminderKind::stand), &Reminder::snoozeCountChanged);
    QSignalSpy eyesAnnounced(&model.reminder(ReminderKind::eyes), &Reminder::penaltyLevelChanged);
    for (int round = 0; round < 2; ++round) {
        model.beginRest(ReminderKind::stand, true, false);
        QVERIFY(model.canSnooze(ReminderKind::stand));
        model.snooze(ReminderKind::stand, 10);
        // A postponement sets the next rest by the minutes asked for, not by the shortened
        // interval: 10 minutes give 600 s.
        QCOMPARE(*model.nextFire().get(ReminderKind::stand), rig.clock.now() + 600);
    }
    QCOMPARE(model.penaltyLevel(ReminderKind::stand), 2);
    QCOMPARE(model.snoozeCount(ReminderKind::stand), 2);
    model.beginRest(ReminderKind::stand, true, false);
    QCOMPARE(model.restDuration(ReminderKind::stand), 240.0);
    // Two postponements are the limit. The third request is refused, leaving the rest open and
    // both counts unchanged, and no signal is sent.
    QVERIFY(!model.canSnooze(ReminderKind::stand));
    model.snooze(ReminderKind::stand, 5);
    QVERIFY(model.isResting(ReminderKind::stand));
    QCOMPARE(model.snoozeCount(ReminderKind::stand), 2);
    QCOMPARE(levelAnnounced.count(), 2);
    QCOMPARE(countAnnounced.count(), 2);

    // Finishing, even early after halfway, clears the count; a zero postponement means a minute.
    rig.clock.advance(200);
    model.refresh();
    // The rest lasts 240 s at level 2, so after 200 s it is past halfway with 40 s left. Ending it
    // is allowed but early, which brings level 3.
    model.finishRest(ReminderKind::stand, false);
    QCOMPARE(model.snoozeCount(ReminderKind::stand), 0);
    QCOMPARE(model.penaltyLevel(ReminderKind::stand), 3);
    QCOMPARE(levelAnnounced.count(), 3);
    // Two postponements and the clearing to 0 make three changes of the count.
    QCOMPARE(countAnnounced.count(), 3);
    QCOMPARE(eyesAnnounced.count(), 0);
    model.beginRest(ReminderKind::stand, true, false);
    model.snooze(ReminderKind::stand, 0);
    QCOMPARE(*model.nextFire().get(ReminderKind::stand), rig.clock.now() + 60);
}

void RestsTest::penaltiesOffCountNothing()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.setPenaltyEnabled(false);
    model.beginRest(ReminderKind::eyes, false, false);
    rig.clock.advance(1);
    // One second in would normally be refused as before halfway; with penalties off the rest may
    // be closed at any time.
    model.finishRest(ReminderKind::eyes, false);
    QVERIFY(!model.isResting(ReminderKind::eyes));
    // Five postponements go past the usual limit of two, and still neither the count nor the level
    // moves.
    for (int i = 0; i < 5; ++i) {
        model.beginRest(ReminderKind::eyes, true, false);
        model.snooze(ReminderKind::eyes, 5);
    }
    QCOMPARE(model.penaltyLevel(ReminderKind::eyes), 0);
    QCOMPARE(model.snoozeCount(ReminderKind::eyes), 0);
    QCOMPARE(model.restDuration(ReminderKind::eyes), 20.0);
    QCOMPARE(model.effectiveInterval(ReminderKind::eyes), 1200.0);
}

void RestsTest::refusals()
{
    ModelRig rig;
    AppModel& model = rig.make();
    const int writes = rig.store->snapshotWrites;
    model.snooze(ReminderKind::eyes, 5); // not resting
    model.setEnabled(ReminderKind::eyes, false);
    model.beginRest(ReminderKind::eyes, true, true); // switched off
    QVERIFY(!model.isResting(ReminderKind::eyes));
    model.pause(15);
    model.beginRest(ReminderKind::stand, true, true); // paused
    QVERIFY(!model.isResting(ReminderKind::stand));
    // With the eyes switched off a quick rest would go to stand, so stand is the one to check. The
    // pause refuses even the user's own rest.
    model.beginQuickRest();
    QVERIFY(!model.isResting(ReminderKind::stand));
    // Counting the writes shows that the refused calls did not save a snapshot.
    QCOMPARE(rig.store->snapshotWrites, writes + 2); // the switch and the pause only

    // Automatic rests also refuse under a lock and in quiet hours.
    ModelRig night;
    // The clock is set before make(), so the model starts at 23:00. The window itself is not set
    // here, so the test relies on the default quiet hours covering that time.
    night.clock.set(localTime(2026, 3, 10, 23, 0));
    AppModel& late = night.make();
    late.setQuietEnabled(true);
    late.beginRest(ReminderKind::eyes, false, false);
    QVERIFY(!late.isResting(ReminderKind::eyes));
    late.beginQuickRest(); // the user's rest opens in quiet hours
    QVERIFY(late.isResting(ReminderKind::eyes));
    // Quiet hours are switched off again so that the lock alone can be the reason for the next
    // refusal.
    late.setQuietEnabled(false);
    late.setScreenLocked(true);
    late.beginRest(ReminderKind::stand, false, false);
    QVERIFY(!late.restEnds().has(ReminderKind::stand));
}

void RestsTest::userRestReplacesAnOpenRest()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.beginRest(ReminderKind::eyes, true, true);
    rig.clock.advance(15);
    model.beginRest(ReminderKind::eyes, false, false); // automatic: refused, rest is open
    QVERIFY(model.heldRest().contains(ReminderKind::eyes));
    // Only the user's request may replace an open rest. It starts a full 20 s from now, although 5
    // s of the old rest were left, and drops the hold.
    model.beginRest(ReminderKind::eyes, true, false); // the user's: a fresh, unheld rest
    QVERIFY(!model.heldRest().contains(ReminderKind::eyes));
    QCOMPARE(*model.restEnds().get(ReminderKind::eyes), rig.clock.now() + 20);
}

void RestsTest::heldRestEndedAfterItsEndCompletes()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.beginRest(ReminderKind::eyes, false, false);
    // The postponement raises the level to 1, so the 0 checked below shows that completing a rest
    // brings the level down, not merely that nothing was added.
    model.snooze(ReminderKind::eyes, 5);
    model.beginRest(ReminderKind::eyes, true, true);
    rig.clock.advance(3600);
    model.refresh();
    // An hour later the held rest is still open, because it waits for the user to close it.
    QVERIFY(model.isResting(ReminderKind::eyes));
    model.finishRest(ReminderKind::eyes, false);
    // The end time has long passed, so closing counts as completing even though the call does not
    // say so.
    QCOMPARE(model.penaltyLevel(ReminderKind::eyes), 0);

    // With 0.1 s left an early end counts as completed.
    model.beginRest(ReminderKind::eyes, true, false);
    // 0.125 s of the 20 s are left, little enough to count as completed.
    rig.clock.advance(19.875);
    model.refresh();
    model.finishRest(ReminderKind::eyes, false);
    QCOMPARE(model.penaltyLevel(ReminderKind::eyes), 0);
}

void RestsTest::resetCountsOnlyDuringARest()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.reset(ReminderKind::stand);
    QCOMPARE(model.penaltyLevel(ReminderKind::stand), 0);
    // Outside a rest a reset only restarts the full 45 minute countdown.
    QCOMPARE(*model.nextFire().get(ReminderKind::stand), rig.clock.now() + 2700);
    model.beginRest(ReminderKind::stand, true, false);
    model.snooze(ReminderKind::stand, 5);
    model.beginRest(ReminderKind::stand, true, false);
    model.reset(ReminderKind::stand);
    // The postponement and the reset each add a level, while the reset also clears the
    // postponement count.
    QCOMPARE(model.penaltyLevel(ReminderKind::stand), 2);
    QCOMPARE(model.snoozeCount(ReminderKind::stand), 0);
    QCOMPARE(rig.notifier.withdrawals.back(), ReminderKind::stand);

    model.pause(30);
    model.reset(ReminderKind::stand);
    // During a pause the reset changes the frozen countdown, not nextFire, which must stay without
    // an entry until the pause ends. At level 2 the value is 27 minutes.
    QCOMPARE(*model.frozenCountdown().get(ReminderKind::stand), 27 * 60.0);
    QVERIFY(!model.nextFire().has(ReminderKind::stand));
}

void RestsTest::automaticRestNotifiesAndChimes()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.beginRest(ReminderKind::eyes, false, false);
    QCOMPARE(rig.notifier.posts.size(), size_t(1));
    QCOMPARE(rig.notifier.posts[0].title, QStringLiteral("Time for the eyes"));
    QCOMPARE(rig.notifier.posts[0].body,
             QStringLiteral("Look about 6 meters away and let the eyes rest"));
    QCOMPARE(rig.sound.plays, 1);
    // With the flag set, finishRest closes the rest although no time has passed, so the next one
    // can open at once.
    model.finishRest(ReminderKind::eyes, true);
    model.setSoundEnabled(false);
    model.beginRest(ReminderKind::eyes, false, false);
    // Switching the sound off silences the chime but not the notification.
    QCOMPARE(rig.sound.plays, 1);
    QCOMPARE(rig.notifier.posts.size(), size_t(2));
    model.beginRest(ReminderKind::stand, true, false);
    // A rest opened by the user posts nothing, as the user already knows of it.
    QCOMPARE(rig.notifier.posts.size(), size_t(2));
}

void RestsTest::quickRest()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.beginQuickRest();
    QVERIFY(model.isResting(ReminderKind::eyes));
    // A quick rest goes to the eyes first, is held, and opens without notification or chime.
    QVERIFY(model.heldRest().contains(ReminderKind::eyes));
    QVERIFY(rig.notifier.posts.empty());
    QCOMPARE(rig.sound.plays, 0);
    const double end = *model.restEnds().get(ReminderKind::eyes);
    rig.clock.advance(5);
    model.beginQuickRest();
    // A second quick rest leaves the open one as it is. The end time would have moved by 5 s if it
    // had started afresh.
    QCOMPARE(*model.restEnds().get(ReminderKind::eyes), end);

    model.setEnabled(ReminderKind::eyes, false);
    model.beginQuickRest();
    // With the eyes off, the quick rest falls to stand.
    QVERIFY(model.isResting(ReminderKind::stand));
    model.setEnabled(ReminderKind::stand, false);
    model.beginQuickRest();
    // With both switched off nothing opens, and the rests that were open have been closed by the
    // switches.
    QVERIFY(model.restEnds().empty());
}

void RestsTest::promptRotation()
{
    ModelRig rig;
    AppModel& model = rig.make();
    // There are 18 lines, so the 19 rounds run through indexes 0 to 17 and then back to 0. The
    // first rest shows index 0, so the index moves on between rests, not before the first.
    for (int round = 0; round <= 18; ++round) {
        model.beginRest(ReminderKind::eyes, false, false);
        QCOMPARE(*model.promptIndex().get(ReminderKind::eyes), round % 18);
        QCOMPARE(model.reminder(ReminderKind::eyes).restPrompt(),
                 RestPrompts::line(ReminderKind::eyes, false, round % 18));
        model.finishRest(ReminderKind::eyes, true);
    }
    model.setLanguageChoice(LanguageChoice::zh);
    // The last round left the index at 0, and the status text finds the same line in the new
    // language.
    QCOMPARE(StatusTexts(model).restLine(ReminderKind::eyes), QStringLiteral("眼睛该休息了"));
    model.beginRest(ReminderKind::stand, false, false);
    QCOMPARE(model.reminder(ReminderKind::stand).restPrompt(), QStringLiteral("站起来活动一下"));
}

void RestsTest::restorePrompt_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("index");
    // A stored index is wrapped into 0 to 17, also from below: -1 becomes 17, and -37 becomes -37
    // + 54 = 17. The plain % of C++ would leave a negative remainder.
    QTest::newRow("-1") << qint64(-1) << 17;
    QTest::newRow("40") << qint64(40) << 4;
    QTest::newRow("18") << qint64(18) << 0;
    QTest::newRow("-37") << qint64(-37) << 17;
    // This value does not fit an int, so it must be reduced while still 64 bits wide; its
    // remainder is 0.
    QTest::newRow("huge") << qint64(9'000'000'000'000'000'000)
                          << int(9'000'000'000'000'000'000 % 18);
}

void RestsTest::restorePrompt()
{
    QFETCH(qint64, stored);
    QFETCH(int, index);
    ModelRig rig;
    AppModel& model = rig.make();
    model.restorePrompt(ReminderKind::eyes, stored);
    QCOMPARE(*model.promptIndex().get(ReminderKind::eyes), index);
    // The text is checked as well as the index, since a line looked up with the unwrapped number
    // would not match.
    QCOMPARE(StatusTexts(model).restLine(ReminderKind::eyes),
             RestPrompts::line(ReminderKind::eyes, false, index));
}

QTEST_GUILESS_MAIN(RestsTest)
#include "tst_rests.moc"
