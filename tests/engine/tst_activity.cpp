/*
 * Drives an AppModel with a clock moved by hand and with idle and wait signals set by the test,
 * and checks when rests restart, wait or open. Each test owns an ActivityRig; it advances the
 * clock and then calls refresh, or reports idle time, so that the model acts on the new moment.
 * The tables rest on the default lengths: the eye rest lasts 20 s and comes every 1200 s, the
 * stand rest lasts 120 s and comes every 2700 s.
 */
#include "status/StatusTexts.h"
#include "support/ActivityRig.h"

#include <QTest>

// Lets a WaitReason travel in a QVariant, as the table columns and QFETCH need. It must stand
// outside any namespace.
Q_DECLARE_METATYPE(WaitReason)

namespace {
const ReminderKind eyes = ReminderKind::eyes;
const ReminderKind stand = ReminderKind::stand;

// Seconds until the rest is due. The value is dereferenced unchecked, so the kind must have a due
// time; for a paused model the tests read frozenCountdown instead.
double untilDue(const AppModel& model, ReminderKind kind)
{
    return *model.nextFire().get(kind) - model.clock().now();
}
} // namespace

// Time away counts as a rest, and automatic rests wait for calls, screen sharing and full screen.
class ActivityTest : public QObject {
    Q_OBJECT

private slots:
    void settingsAreOffAndStored();
    void awayCountsAsRest_data();
    void awayCountsAsRest();
    void awayClearsPenaltyAndPostponements();
    void awayDuringPauseOrQuietHours_data();
    void awayDuringPauseOrQuietHours();
    void restSatOutWhileAway_data();
    void restSatOutWhileAway();
    void dueRestWaits_data();
    void dueRestWaits();
    void userStartedRestsNeverWait();
    void waitingTexts_data();
    void waitingTexts();
};

void ActivityTest::settingsAreOffAndStored()
{
    ActivityRig rig;
    AppModel& model = rig.makeStarted();
    QVERIFY(!model.awayCountsAsRest());
    for (WaitReason reason : allWaitReasons)
        QVERIFY(!model.waitsDuring(reason));
    // With the setting off no threshold is set, so idle time is not watched at all.
    QVERIFY(!rig.idle.threshold);

    model.setAwayCountsAsRest(true);
    model.setWaitsDuring(WaitReason::fullScreen, true);
    // The watch fires at the shorter of the two rests.
    QCOMPARE(rig.idle.threshold, std::chrono::seconds(20));
    // With the eye rest off, the stand rest is the shortest one left, and the threshold rises from
    // 20 s to its 120 s.
    model.setEnabled(ReminderKind::eyes, false);
    QCOMPARE(rig.idle.threshold, std::chrono::seconds(120));

    const QJsonObject stored = rig.storedSnapshot();
    QCOMPARE(stored.value(QStringLiteral("awayCountsAsRest")), QJsonValue(true));
    QCOMPARE(stored.value(QStringLiteral("waitDuringFullScreen")), QJsonValue(true));
    QCOMPARE(stored.value(QStringLiteral("waitDuringCall")), QJsonValue(false));

    // The snapshot goes into a second rig before makeStarted, because the model loads it on
    // starting. This shows that the stored form alone carries the settings over.
    ActivityRig again;
    again.writeSnapshot(stored);
    AppModel& reloaded = again.makeStarted();
    QVERIFY(reloaded.awayCountsAsRest());
    QVERIFY(reloaded.waitsDuring(WaitReason::fullScreen));
    QVERIFY(!reloaded.waitsDuring(WaitReason::screenSharing));
}

void ActivityTest::awayCountsAsRest_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<double>("awaySeconds");
    QTest::addColumn<bool>("eyesRestart");
    QTest::addColumn<bool>("standRestarts");
    QTest::newRow("shorter than the eye rest") << true << 19.0 << false << false;
    // The limit is inclusive: 20 s away equals the eye rest and counts, while the 19 s above does
    // not. Neither reaches the stand rest's 120 s.
    QTest::newRow("as long as the eye rest") << true << 20.0 << true << false;
    QTest::newRow("longer than the stand rest") << true << 150.0 << true << true;
    QTest::newRow("setting off") << false << 150.0 << false << false;
}

void ActivityTest::awayCountsAsRest()
{
    QFETCH(bool, on);
    QFETCH(double, awaySeconds);
    QFETCH(bool, eyesRestart);
    QFETCH(bool, standRestarts);
    ActivityRig rig;
    AppModel& model = rig.makeStarted();
    model.setAwayCountsAsRest(on);
    // Ten minutes in, the eye rest is 600 s off and the stand rest 2100 s. A restart can then be
    // told from a countdown that merely went on.
    rig.clock.advance(600);
    model.refresh();
    const double eyesDue = *model.nextFire().get(eyes);
    const double standDue = *model.nextFire().get(stand);

    rig.away(awaySeconds);
    // A rest that counts as taken restarts from the moment of return, hence now() read after the
    // absence. One that does not keeps its due time, and the absence has simply used up part of
    // the wait.
    QCOMPARE(*model.nextFire().get(eyes), eyesRestart ? rig.clock.now() + 1200 : eyesDue);
    QCOMPARE(*model.nextFire().get(stand), standRestarts ? rig.clock.now() + 2700 : standDue);
}

void ActivityTest::awayClearsPenaltyAndPostponements()
{
    ActivityRig rig;
    AppModel& model = rig.makeStarted();
    model.setAwayCountsAsRest(true);
    // Opening the stand rest and putting it off leaves one penalty level and one postponement for
    // the absence to clear.
    model.beginRest(stand, false, false);
    model.snooze(stand, 5);
    QCOMPARE(model.penaltyLevel(stand), 1);
    QCOMPARE(model.snoozeCount(stand), 1);

    rig.clock.advance(60);
    // 180 s is longer than the stand rest's 120 s, so the absence counts as that rest taken in
    // full.
    rig.away(180);
    QCOMPARE(model.penaltyLevel(stand), 0);
    QCOMPARE(model.snoozeCount(stand), 0);
    // The full plain interval, no penalty cut.
    QCOMPARE(untilDue(model, stand), 2700.0);
}

void ActivityTest::awayDuringPauseOrQuietHours_data()
{
    QTest::addColumn<int>("pauseMinutes");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<double>("awaySeconds");
    QTest::addColumn<bool>("eyesRestart");
    // The pause lasts 900 s and the absence 600 s, so no part of the absence falls outside the
    // pause.
    QTest::newRow("within a pause") << 15 << false << 600.0 << false;
    // Only the minute after the pause ended counts, which is longer than the eye rest.
    QTest::newRow("a pause ends while away") << 4 << false << 300.0 << true;
    // The pause covers 240 of the 250 s. The 10 s left are shorter than the eye rest, so nothing
    // restarts.
    QTest::newRow("a pause ends just before input returns") << 4 << false << 250.0 << false;
    QTest::newRow("in quiet hours") << 0 << true << 900.0 << false;
}

void ActivityTest::awayDuringPauseOrQuietHours()
{
    QFETCH(int, pauseMinutes);
    QFETCH(bool, quiet);
    QFETCH(double, awaySeconds);
    QFETCH(bool, eyesRestart);
    ActivityRig rig;
    AppModel& model = rig.makeStarted();
    model.setAwayCountsAsRest(true);
    // The hours are set in every row, but only the quiet row switches them on.
    model.setQuietStartMinutes(9 * 60);
    model.setQuietEndMinutes(12 * 60);
    model.setQuietEnabled(quiet);
    rig.clock.advance(600);
    model.refresh();
    if (pauseMinutes > 0)
        model.pause(pauseMinutes);
    const double before = model.timeUntil(eyes);

    // The pause ends at its own tick while the user is away.
    const double beforeEnd = pauseMinutes * 60.0;
    // The clock jumps to the end of the pause, the model is refreshed there so that the pause ends
    // at its proper time, and the clock goes back. The advance below can then cover the whole
    // absence: for the 300 s row that is +240, refresh, -240, +300. Nothing may refresh the model
    // while the clock is set back.
    if (pauseMinutes > 0 && awaySeconds > beforeEnd) {
        rig.clock.advance(beforeEnd);
        model.refresh();
        rig.clock.advance(-beforeEnd);
    }
    rig.clock.advance(awaySeconds);
    // The idle report comes after the clock has moved and gives the full length of the absence.
    // The model itself has to leave out the part spent in a pause or in quiet hours.
    emit rig.idle.idleStarted(std::chrono::seconds(qint64(awaySeconds)));
    emit rig.idle.idleEnded();
    // Three outcomes: a restart gives the full 1200 s; a pause still running leaves the frozen
    // countdown where it was; otherwise the countdown has gone on and is below 1200 s.
    if (eyesRestart)
        QCOMPARE(untilDue(model, eyes), 1200.0);
    else if (model.isPaused())
        QCOMPARE(*model.frozenCountdown().get(eyes), before);
    else
        QVERIFY(untilDue(model, eyes) < 1200.0);
}

void ActivityTest::restSatOutWhileAway_data()
{
    QTest::addColumn<double>("awayAfterRest");
    QTest::addColumn<bool>("restartsAgain");
    // The idle time is 40 s in all here, but only 10 s of it come after the completed rest, too
    // few to count as another.
    QTest::newRow("back soon after the rest") << 10.0 << false;
    QTest::newRow("away a rest's length after it") << 30.0 << true;
}

void ActivityTest::restSatOutWhileAway()
{
    QFETCH(double, awayAfterRest);
    QFETCH(bool, restartsAgain);
    ActivityRig rig;
    AppModel& model = rig.makeStarted();
    model.setAwayCountsAsRest(true);
    rig.clock.advance(1190);
    model.refresh();
    // The user leaves 10 s before the eye rest; it opens and completes unattended.
    rig.clock.advance(10);
    model.refresh();
    QVERIFY(model.isResting(eyes));
    // The eye rest runs its 20 s with nobody there and completes, and the next countdown starts at
    // that moment.
    rig.clock.advance(20);
    model.refresh();
    QVERIFY(!model.isResting(eyes));
    const double completed = rig.clock.now();
    QCOMPARE(untilDue(model, eyes), 1200.0);

    rig.clock.advance(awayAfterRest);
    // The reported idle time goes back to when the user left: 10 s before the rest, 20 s of rest,
    // and the time since. Only what follows the completed rest may restart the countdown, or the
    // same absence would count twice.
    emit rig.idle.idleStarted(std::chrono::seconds(qint64(30 + awayAfterRest)));
    emit rig.idle.idleEnded();
    QCOMPARE(*model.nextFire().get(eyes),
             restartsAgain ? rig.clock.now() + 1200 : completed + 1200);
}

void ActivityTest::dueRestWaits_data()
{
    QTest::addColumn<WaitReason>("reason");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<int>("endsAfterMinutes");
    QTest::addColumn<int>("opensAfterMinutes");
    QTest::newRow("a call ends after 5 min") << WaitReason::call << true << 5 << 5;
    // Later than a missed rest would catch up: a rest that waited still opens.
    QTest::newRow("screen sharing ends after 30 min")
        << WaitReason::screenSharing << true << 30 << 30;
    // The waiting has a limit: after 60 minutes the rest opens although the window is still full
    // screen.
    QTest::newRow("full screen for 70 min") << WaitReason::fullScreen << true << 70 << 60;
    QTest::newRow("not chosen") << WaitReason::fullScreen << false << 70 << 0;
}

void ActivityTest::dueRestWaits()
{
    QFETCH(WaitReason, reason);
    QFETCH(bool, chosen);
    QFETCH(int, endsAfterMinutes);
    QFETCH(int, opensAfterMinutes);
    ActivityRig rig;
    AppModel& model = rig.makeStarted();
    // The stand rest would fall due at 2700 s, 25 minutes into the loop, and disturb the checks on
    // the eye rest.
    model.setEnabled(ReminderKind::stand, false);
    model.setWaitsDuring(reason, chosen);
    rig.wait(reason).set(true);

    rig.clock.advance(1200);
    // Minute 0 is the moment the eye rest falls due. The loop can run past the longest expected
    // wait of 60 minutes, so a rest that never opens fails a check instead of ending the loop
    // unnoticed.
    for (int minute = 0; minute <= 80; ++minute) {
        // The reason ends before the refresh of the same minute, so the rest is expected to open
        // in that very minute.
        if (minute == endsAfterMinutes)
            rig.wait(reason).set(false);
        model.refresh();
        const bool open = minute >= opensAfterMinutes;
        QCOMPARE(model.isResting(eyes), open);
        QCOMPARE(model.waitingFor(), open ? std::nullopt : std::optional(reason));
        // No notification while the rest waits; one when it opens.
        QCOMPARE(rig.notifier.posts.size(), open ? size_t(1) : size_t(0));
        if (open)
            break;
        rig.clock.advance(60);
    }
}

void ActivityTest::userStartedRestsNeverWait()
{
    ActivityRig rig;
    AppModel& model = rig.makeStarted();
    model.setWaitsDuring(WaitReason::call, true);
    rig.wait(WaitReason::call).set(true);
    rig.clock.advance(1200);
    model.refresh();
    QCOMPARE(model.waitingFor(), std::optional(WaitReason::call));

    // The call is still on. A rest the user asks for opens at once, and the automatic one stops
    // waiting.
    model.beginQuickRest();
    QVERIFY(model.isResting(eyes));
    QCOMPARE(model.waitingFor(), std::nullopt);
    model.beginRest(stand, true, false);
    QVERIFY(model.isResting(stand));
}

void ActivityTest::waitingTexts_data()
{
    QTest::addColumn<WaitReason>("reason");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("tooltip");
    // Takes plain literals and converts them from UTF-8, since the texts hold curly apostrophes
    // and Chinese.
    const auto row = [](const char* name, WaitReason reason, bool chinese, const char* header,
                        const char* tooltip) {
        QTest::newRow(name) << reason << chinese << QString::fromUtf8(header)
                            << QString::fromUtf8(tooltip);
    };
    row("call", WaitReason::call, false, "Waiting: you’re in a call",
        "Kovani. Waiting: you’re in a call");
    row("call zh", WaitReason::call, true, "等待中：正在通话", "岚舟，等待中：正在通话");
    row("sharing", WaitReason::screenSharing, false, "Waiting: you’re sharing your screen",
        "Kovani. Waiting: you’re sharing your screen");
    row("sharing zh", WaitReason::screenSharing, true, "等待中：正在共享屏幕",
        "岚舟，等待中：正在共享屏幕");
    row("full screen", WaitReason::fullScreen, false, "Waiting: a window is full screen",
        "Kovani. Waiting: a window is full screen");
    row("full screen zh", WaitReason::fullScreen, true, "等待中：有窗口全屏",
        "岚舟，等待中：有窗口全屏");
}

void ActivityTest::waitingTexts()
{
    QFETCH(WaitReason, reason);
    QFETCH(bool, chinese);
    QFETCH(QString, header);
    QFETCH(QString, tooltip);
    ActivityRig rig;
    // The language has to be set before makeStarted; otherwise the rig's default gives the English
    // texts.
    if (chinese)
        rig.languages.languages = {QStringLiteral("zh-CN")};
    AppModel& model = rig.makeStarted();
    model.setWaitsDuring(reason, true);
    rig.wait(reason).set(true);
    // The texts appear only while a rest is really waiting, so the clock is taken to the eye
    // rest's due time with the reason already active.
    rig.clock.advance(1200);
    model.refresh();
    QCOMPARE(StatusTexts(model).headerSubtitle(), header);
    QCOMPARE(StatusTexts(model).menuAccessibilityLabel(), tooltip);
}

QTEST_GUILESS_MAIN(ActivityTest)
#include "tst_activity.moc"
