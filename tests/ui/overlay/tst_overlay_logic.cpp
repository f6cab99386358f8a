/*
 * Checks the calculations behind the shared ring: which rest it follows, how full it is and how
 * its time is put into words. The fill and the label are tested from plain arguments, while the
 * choice of kind needs a real model with rests running in it. Each test takes its inputs and
 * expected result from the table built by its _data slot.
 */
#include "support/ModelRig.h"
#include "ui/common/RingProgress.h"
#include "ui/overlay/OverlayLogic.h"

#include <QTest>

#include <cmath>

// The values the overlay derives from the model: the shared ring's kind, its fill, its label.
class OverlayLogicTest : public QObject {
    Q_OBJECT

private slots:
    void clockKind_data();
    void clockKind();
    void ringProgress_data();
    void ringProgress();
    void clockLabel_data();
    void clockLabel();
};

void OverlayLogicTest::clockKind_data()
{
    // A negative time marks a kind whose rest is not started; otherwise it is the seconds that
    // rest should have left.
    QTest::addColumn<int>("eyesLeft");
    QTest::addColumn<int>("standLeft");
    QTest::addColumn<ReminderKind>("shown");
    QTest::newRow("stand has more left") << 80 << 100 << ReminderKind::stand;
    QTest::newRow("eyes has more left") << 100 << 80 << ReminderKind::eyes;
    QTest::newRow("a tie keeps eyes") << 90 << 90 << ReminderKind::eyes;
    QTest::newRow("only stand") << -1 << 30 << ReminderKind::stand;
    QTest::newRow("nothing rests") << -1 << -1 << ReminderKind::eyes;
}

void OverlayLogicTest::clockKind()
{
    QFETCH(int, eyesLeft);
    QFETCH(int, standLeft);
    QFETCH(ReminderKind, shown);
    ModelRig rig;
    AppModel& model = rig.make();
    model.setPenaltyEnabled(false);
    // Both kinds start with the same length, so only the later change can make one outlast the
    // other.
    model.setRestSeconds(ReminderKind::eyes, 100);
    model.setRestSeconds(ReminderKind::stand, 100);
    const auto open = [&](ReminderKind kind, int left) {
        if (left < 0)
            return;
        model.beginRest(kind, true, false);
    };
    open(ReminderKind::eyes, eyesLeft);
    open(ReminderKind::stand, standLeft);
    // Shorten each to the time it should have left.
    if (eyesLeft >= 0)
        model.setRestSeconds(ReminderKind::eyes, std::max(eyesLeft, 5));
    // The rig's clock is not advanced here, so the test takes a rest's new length as its time
    // left. The lower bounds of 5 and 15 alter none of the rows, whose smallest started value is
    // 30.
    if (standLeft >= 0)
        model.setRestSeconds(ReminderKind::stand, std::max(standLeft, 15));
    const QList<ReminderKind> active = OverlayLogic::activeKinds(model);
    QCOMPARE(OverlayLogic::clockKind(model, active), shown);
}

void OverlayLogicTest::ringProgress_data()
{
    QTest::addColumn<double>("remaining");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("progress");
    // The fill is remaining over length, held between 0 and 1: 10 / 20 gives 0.5, while 30 / 20
    // would be 1.5 and is cut to 1.
    QTest::newRow("half") << 10.0 << 20.0 << 0.5;
    QTest::newRow("longer than the rest") << 30.0 << 20.0 << 1.0;
    QTest::newRow("no length") << 10.0 << 0.0 << 0.0;
    QTest::newRow("negative length") << 10.0 << -5.0 << 0.0;
    QTest::newRow("past its end") << -2.0 << 20.0 << 0.0;
    // Comparisons such as less-than are false for a NaN, so it can slip through a plain range
    // check; an empty ring is expected.
    QTest::newRow("not a number") << std::nan("") << 20.0 << 0.0;
}

void OverlayLogicTest::ringProgress()
{
    QFETCH(double, remaining);
    QFETCH(double, length);
    QFETCH(double, progress);
    // The leading :: reaches the free function, which the slot of the same name hides inside this
    // class.
    QCOMPARE(::ringProgress(remaining, length), progress);
}

void OverlayLogicTest::clockLabel_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("label");
    // 75.9 seconds is 60 + 15.9, and the fraction is dropped, not rounded, so the label says 15
    // and not 16.
    QTest::newRow("both, English") << 75.9 << QStringList{"Eye rest", "Stand and move"} << false
                                   << "1 min 15 sec left for Eye rest, Stand and move";
    QTest::newRow("both, Chinese") << 75.9 << QStringList{"眼睛休息", "站起来活动"} << true
                                   << "眼睛休息、站起来活动还剩 1 分 15 秒";
    QTest::newRow("stand, Chinese")
        << 30.0 << QStringList{"站起来活动"} << true << "站起来活动还剩 30 秒";
    QTest::newRow("past its end") << -4.0 << QStringList{"Eye rest"} << false
                                  << "0 seconds left for Eye rest";
}

void OverlayLogicTest::clockLabel()
{
    QFETCH(double, seconds);
    QFETCH(QStringList, titles);
    QFETCH(bool, chinese);
    QFETCH(QString, label);
    QCOMPARE(OverlayLogic::clockLabel(seconds, titles, chinese), label);
}

QTEST_GUILESS_MAIN(OverlayLogicTest)
#include "tst_overlay_logic.moc"
