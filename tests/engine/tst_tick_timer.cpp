/*
 * Checks when the model's countdown tick fires, first on paper and then in real time. A table
 * feeds TickTimer::planFor with made-up clock values and compares the two delays it returns, so
 * those rows need no running timer. The second test takes a live AppModel on the system clock
 * through a five-second rest and collects the label shown at each tick signal.
 */
#include "engine/SystemClock.h"
#include "status/StatusTexts.h"
#include "support/ModelRig.h"

#include <QTest>

#include <cmath>

// When the tick fires: half a second away from the shown countdown's whole seconds, with one
// extra wake-up for a rest that ends or falls due between two ticks.
class TickTimerTest : public QObject {
    Q_OBJECT

private slots:
    void plan_data();
    void plan();
    void shownSecondsNeverSkip_data();
    void shownSecondsNeverSkip();
};

using Wake = std::optional<int>;
// Registered so that test columns can carry optionals; an empty Wake means that nothing is to be
// scheduled.
Q_DECLARE_METATYPE(Wake)
Q_DECLARE_METATYPE(std::optional<double>)

void TickTimerTest::plan_data()
{
    QTest::addColumn<double>("now");
    QTest::addColumn<double>("nextTick");
    QTest::addColumn<double>("phase");
    QTest::addColumn<std::optional<double>>("anchor");
    QTest::addColumn<std::optional<double>>("due");
    QTest::addColumn<std::optional<double>>("armed");
    // Both expected delays are whole milliseconds counted from now: the first moves the tick's
    // phase, the second adds one wake-up.
    QTest::addColumn<Wake>("rephase");
    QTest::addColumn<Wake>("wake");
    const std::optional<double> none;
    QTest::newRow("nothing to align")
        << 100.0 << 101.0 << 0.0 << none << none << none << Wake() << Wake();
    QTest::newRow("already half a second off")
        << 100.5 << 101.5 << 0.5 << std::optional(200.0) << none << none << Wake() << Wake();
    QTest::newRow("within the slack")
        << 100.5 << 101.5 << 0.53 << std::optional(200.0) << none << none << Wake() << Wake();
    // Half a second off the anchor 150.0 means ticks at a fraction of .5, which from 100.2 is 300
    // ms away.
    QTest::newRow("moves to the half")
        << 100.2 << 101.2 << 0.2 << std::optional(150.0) << none << none << Wake(300) << Wake();
    // The wanted fraction is that of 150.9 - 0.5, so .40. This second's .40 has passed at 100.47,
    // which leaves 101.40, 930 ms on.
    QTest::newRow("too close waits a period")
        << 100.47 << 101.47 << 0.47 << std::optional(150.9) << none << none << Wake(930) << Wake();
    // Due in 200 ms, before the tick at 100.5; the wake-up is planned 5 ms after the due time, not
    // on it.
    QTest::newRow("rest ends between ticks")
        << 100.0 << 100.5 << 0.5 << none << std::optional(100.2) << none << Wake() << Wake(205);
    QTest::newRow("wake already armed") << 100.0 << 100.5 << 0.5 << none << std::optional(100.2)
                                        << std::optional(100.2) << Wake() << Wake();
    QTest::newRow("due after the next tick")
        << 100.0 << 100.5 << 0.5 << none << std::optional(100.9) << none << Wake() << Wake();
    QTest::newRow("due in the past")
        << 100.0 << 100.5 << 0.5 << none << std::optional(99.0) << none << Wake() << Wake();
    // The move brings the next tick from 101.2 to 100.5. A rest due at 100.6 would need a wake-up
    // before the old tick, but not before the new one.
    QTest::newRow("rephase moves the next tick")
        << 100.2 << 101.2 << 0.2 << std::optional(150.0) << std::optional(100.6) << none
        << Wake(300) << Wake();
}

void TickTimerTest::plan()
{
    QFETCH(double, now);
    QFETCH(double, nextTick);
    QFETCH(double, phase);
    QFETCH(std::optional<double>, anchor);
    QFETCH(std::optional<double>, due);
    QFETCH(std::optional<double>, armed);
    QFETCH(Wake, rephase);
    QFETCH(Wake, wake);
    const TickTimer::Plan plan = TickTimer::planFor(now, nextTick, phase, anchor, due, armed);
    QCOMPARE(plan.rephaseAfterMs, rephase);
    QCOMPARE(plan.wakeAfterMs, wake);
}

void TickTimerTest::shownSecondsNeverSkip_data()
{
    QTest::addColumn<bool>("held");
    QTest::newRow("closes by itself") << false;
    QTest::newRow("held open") << true;
}

// With the real clock and the real timer, a rest begun half a second off the tick's phase steps one
// second per tick, each tick half a second off its whole seconds, and the rest closes on time
// unless it is held open.
void TickTimerTest::shownSecondsNeverSkip()
{
    QFETCH(bool, held);
    QTemporaryDir dir;
    SystemClock clock;
    JsonSettingsStore store(dir.filePath(QStringLiteral("Kovani.json")));
    AppModel model({.clock = &clock, .store = &store});
    model.setRestSeconds(ReminderKind::eyes, 5);
    model.start();
    QTest::qWait(500);
    model.beginRest(ReminderKind::eyes, true, held);
    const double end = *model.restEnds().get(ReminderKind::eyes);
    // Read by hand, because the connection below sees ticks only from here on.
    QStringList shown{StatusTexts(model).primaryLabel(ReminderKind::eyes)};
    QList<double> offsets;
    connect(&model, &AppModel::tickChanged, this, [&] {
        shown << StatusTexts(model).primaryLabel(ReminderKind::eyes);
        // With 3.5 s left the offset is 0.5. The last 0.05 s and the time past the end say nothing
        // about the phase and are left out.
        if (const double left = model.restRemaining(ReminderKind::eyes); left > 0.05)
            offsets << left - std::floor(left);
    });
    if (held) {
        QTRY_VERIFY_WITH_TIMEOUT(clock.now() > end + 0.5, 8000);
        QVERIFY(model.isResting(ReminderKind::eyes));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!model.restEnds().has(ReminderKind::eyes), 8000);
        QVERIFY2(clock.now() - end < 0.25, "the rest closes on time");
    }
    for (double offset : offsets)
        QVERIFY2(offset > 0.3 && offset < 0.7, qPrintable(QString::number(offset)));
    // Two ticks may show the same label, and labels after 0:00 do not matter, so the check is on
    // the order in which the first six new ones appear.
    shown.removeDuplicates();
    QCOMPARE(shown.mid(0, 6), (QStringList{"0:05", "0:04", "0:03", "0:02", "0:01", "0:00"}));
}

QTEST_GUILESS_MAIN(TickTimerTest)
#include "tst_tick_timer.moc"
