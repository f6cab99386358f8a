/*
 * Runs an AppModel and a RestHistory together on a clock moved by hand and checks which rests
 * reach the record, and with what figures. Each row of the table names a way to end a rest; the
 * switch acts it out on the model, and the one record read back through week() is compared with
 * the row. Two further tests cover events that must leave no record and a rest that outlives the
 * model that opened it. Time moves by advance, and refresh or the next action lets the model
 * respond to it.
 */
#include "history/RestHistory.h"
#include "support/ModelRig.h"

#include <QSignalSpy>
#include <QTest>

// Every way a rest ends, driven through the model on the test's clock, as the record keeps it.
class HistoryOutcomesTest : public QObject {
    Q_OBJECT

private slots:
    void eachEndingIsRecorded_data();
    void eachEndingIsRecorded();
    void openRestsAndRefusalsRecordNothing();
    void restOpenAtExitClosesNextRun();
};

namespace {

// Each value is a short script in the switch of eachEndingIsRecorded. A new one needs a case
// there, a row in the table and, if the user starts the rest, a place in byUser.
enum class Way {
    runsOut,
    doneAfterHalfway,
    doneBeforeHalfwayWithoutPenalties,
    postponed5,
    postponed10,
    reset,
    heldPastEnd,
    heldDoneEarly,
    switchedOff,
    switchedOffWhilePaused,
    presetApplied,
    lockedThenRunsOut,
};

// The base is built before the member, so dir and clock are ready when history takes its path and
// its start time from them.
struct HistoryRig : ModelRig {
    HistoryRig()
        : history(dir.filePath(QStringLiteral("Kovani/history.sqlite")), clock.now())
    {}
    // Passing the history as restLog is what connects the model's rests to the record.
    AppModel& makeRecorded()
    {
        return make(EngineServices{.panels = &panels, .restLog = &history});
    }
    std::vector<RestRecord> today() const
    {
        return history.week(clock.now(), QTimeZone::systemTimeZone()).today;
    }
    RestHistory history;
};

} // namespace

void HistoryOutcomesTest::eachEndingIsRecorded_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<RestEnding>("ending");
    QTest::addColumn<double>("lasted");
    QTest::addColumn<int>("postponedMinutes");
    QTest::addColumn<bool>("userStarted");
    QTest::newRow("runs out") << Way::runsOut << RestEnding::completed << 20.0 << 0 << false;
    QTest::newRow("done after halfway")
        << Way::doneAfterHalfway << RestEnding::endedEarly << 12.0 << 0 << true;
    QTest::newRow("done early, penalties off")
        << Way::doneBeforeHalfwayWithoutPenalties << RestEnding::endedEarly << 3.0 << 0 << true;
    QTest::newRow("postponed 5") << Way::postponed5 << RestEnding::postponed << 4.0 << 5 << false;
    QTest::newRow("postponed 10") << Way::postponed10 << RestEnding::postponed << 4.0 << 10
                                  << false;
    QTest::newRow("reset") << Way::reset << RestEnding::reset << 6.0 << 0 << true;
    QTest::newRow("held past its end")
        << Way::heldPastEnd << RestEnding::heldPastEnd << 95.0 << 0 << true;
    QTest::newRow("held, done after halfway")
        << Way::heldDoneEarly << RestEnding::endedEarly << 15.0 << 0 << true;
    QTest::newRow("kind switched off")
        << Way::switchedOff << RestEnding::cancelled << 7.0 << 0 << false;
    QTest::newRow("switched off while paused")
        << Way::switchedOffWhilePaused << RestEnding::cancelled << 7.0 << 0 << false;
    QTest::newRow("preset applied")
        << Way::presetApplied << RestEnding::cancelled << 7.0 << 0 << false;
    // The time the screen was locked is not rest time.
    QTest::newRow("locked, then runs out")
        << Way::lockedThenRunsOut << RestEnding::completed << 20.0 << 0 << false;
}

void HistoryOutcomesTest::eachEndingIsRecorded()
{
    QFETCH(Way, way);
    QFETCH(RestEnding, ending);
    QFETCH(double, lasted);
    QFETCH(int, postponedMinutes);
    QFETCH(bool, userStarted);

    HistoryRig rig;
    AppModel& model = rig.makeRecorded();
    model.start();
    const ReminderKind eyes = ReminderKind::eyes;
    // Has to agree with the row's userStarted, because the flag given to beginRest comes back in
    // the record.
    const bool byUser = way == Way::doneAfterHalfway || way == Way::reset ||
                        way == Way::doneBeforeHalfwayWithoutPenalties || way == Way::heldPastEnd ||
                        way == Way::heldDoneEarly;
    // With penalties on, finishing after 3 of 20 seconds would be refused and nothing recorded.
    if (way == Way::doneBeforeHalfwayWithoutPenalties)
        model.setPenaltyEnabled(false);
    const double opened = rig.clock.now();
    model.beginRest(eyes, byUser, way == Way::heldPastEnd || way == Way::heldDoneEarly);
    QSignalSpy changes(&rig.history, &RestHistory::changed);

    switch (way) {
    case Way::runsOut:
        // The refresh comes 0.4 s late: the record closes at the clock's time, yet its length is
        // the planned 20.
        rig.clock.advance(20.4);
        model.refresh();
        break;
    case Way::doneAfterHalfway:
        rig.clock.advance(12);
        model.finishRest(eyes, false);
        break;
    case Way::doneBeforeHalfwayWithoutPenalties:
        rig.clock.advance(3);
        model.finishRest(eyes, false);
        break;
    case Way::postponed5:
    case Way::postponed10:
        rig.clock.advance(4);
        model.snooze(eyes, way == Way::postponed5 ? 5 : 10);
        break;
    case Way::reset:
        rig.clock.advance(6);
        model.reset(eyes);
        break;
    case Way::heldPastEnd:
        // The refresh must leave the held rest open although its end passed 75 seconds ago;
        // finishRest then closes it with the full 95.
        rig.clock.advance(95);
        model.refresh();
        model.finishRest(eyes, false);
        break;
    case Way::heldDoneEarly:
        rig.clock.advance(15);
        model.finishRest(eyes, false);
        break;
    case Way::switchedOff:
        rig.clock.advance(7);
        model.setEnabled(ReminderKind::eyes, false);
        break;
    case Way::switchedOffWhilePaused:
        rig.clock.advance(7);
        // The pause freezes the rest at 7 seconds, so the 60 that follow move the closing time but
        // not the length.
        model.pause(15);
        rig.clock.advance(60);
        model.setEnabled(ReminderKind::eyes, false);
        break;
    case Way::presetApplied:
        rig.clock.advance(7);
        model.apply(BreakPreset::intense);
        break;
    case Way::lockedThenRunsOut:
        rig.clock.advance(5);
        model.setScreenLocked(true);
        model.refresh();
        rig.clock.advance(600);
        model.setScreenLocked(false);
        model.refresh();
        // The 5 seconds before the lock and these 15.2 make 20.2, enough for the planned 20; the
        // 600 in between do not count.
        rig.clock.advance(15.2);
        model.refresh();
        break;
    }

    // One ending gives one signal: zero would mean it was not recorded, two that it was reported
    // twice.
    QCOMPARE(changes.count(), 1);
    const auto today = rig.today();
    QCOMPARE(today.size(), size_t(1));
    const RestRecord& record = today[0];
    QCOMPARE(record.kind, eyes);
    QCOMPARE(record.opened, opened);
    QCOMPARE(record.planned, 20.0);
    // Closing follows the clock and the length follows rest time, so in the locked case the record
    // closes 620.2 seconds after it opened but lasts 20.
    QCOMPARE(record.closed, rig.clock.now());
    QCOMPARE(record.ending, ending);
    // Compared with a tolerance, since steps such as 20.4 are not exact in binary floating point.
    QVERIFY2(qAbs(record.lasted - lasted) < 1e-6, qPrintable(QString::number(record.lasted)));
    QCOMPARE(record.postponedMinutes, postponedMinutes);
    QCOMPARE(record.userStarted, userStarted);
}

void HistoryOutcomesTest::openRestsAndRefusalsRecordNothing()
{
    HistoryRig rig;
    AppModel& model = rig.makeRecorded();
    model.start();
    // Attached before the rest begins, so the count of zero below also shows that opening a rest
    // sends no signal.
    QSignalSpy changes(&rig.history, &RestHistory::changed);
    model.beginRest(ReminderKind::stand, false, false);
    rig.clock.advance(10);
    // Refused before halfway with penalties on.
    model.finishRest(ReminderKind::stand, false);
    // Pausing and resuming keep the same rest open, so they add no record either.
    model.pause(15);
    model.resume();
    // A reset with no rest open ends nothing.
    model.reset(ReminderKind::eyes);
    QCOMPARE(changes.count(), 0);
    QVERIFY(rig.today().empty());

    // Two postponements are recorded; the third is refused and the rest stays open.
    for (int i = 0; i < 2; ++i) {
        // Each pass postpones the open rest and lets the five minutes run out; the refresh opens
        // it again, ready for the next postponement.
        model.snooze(ReminderKind::stand, 5);
        rig.clock.advance(5 * 60);
        model.refresh();
    }
    model.snooze(ReminderKind::stand, 5);
    QCOMPARE(changes.count(), 2);
    QVERIFY(model.isResting(ReminderKind::stand));
}

void HistoryOutcomesTest::restOpenAtExitClosesNextRun()
{
    HistoryRig rig;
    {
        AppModel& model = rig.makeRecorded();
        model.start();
        model.beginRest(ReminderKind::stand, false, false);
        rig.clock.advance(30);
        // Dropping the model stands for the end of the process. The history object and its open
        // row stay, and the next model has to close that row.
        rig.model.reset();
    }
    AppModel& model = rig.makeRecorded();
    model.start();
    rig.clock.advance(100);
    model.refresh();
    const auto today = rig.today();
    QCOMPARE(today.size(), size_t(1));
    QCOMPARE(today[0].ending, RestEnding::completed);
    // 130 seconds have passed since the opening, but a rest that ran out is recorded with its
    // planned 120.
    QCOMPARE(today[0].lasted, 120.0);
}

QTEST_GUILESS_MAIN(HistoryOutcomesTest)
#include "tst_history_outcomes.moc"
