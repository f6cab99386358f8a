/*
 * Writes settings on a running model and checks the value kept, the effect on a countdown, rest or
 * pause already under way, and how often the store, notifier and panels are called. A new interval
 * or rest length can bring a running end closer but not push it back; a preset, or switching a
 * kind on, starts countdowns afresh. During a pause the frozen countdowns take the place of the
 * due times.
 */
#include "support/ModelRig.h"

#include <QSignalSpy>
#include <QTest>

// Settings, their ranges and the model's reactions to a change; presets.
class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void clamping_data();
    void clamping();
    void outOfRangeWriteReactsWithoutAnnouncing();
    void intervalReactions_data();
    void intervalReactions();
    void shorterRestShortensRunningRestOnly();
    void switchingOffEndsTheRest();
    void switchingOnWhilePausedWaitsForThePause();
    void presetDuringRest();
    void presetWhilePaused();
    void presetWritesOnceAndKeepsPenalties();
    void matchesNeedsBothKindsOn();
    void wallpaperKey();
    void soundAndQuietPersistOnEveryWrite();
};

// Each write goes through the property a view binds: a reminder's on the model's `eyes` or
// `stand`, the others on the model itself.
void SettingsTest::clamping_data()
{
    QTest::addColumn<QByteArray>("owner");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("stored");
    const auto row = [](const char* name, const char* owner, const char* property, int written,
                        int stored) {
        QTest::newRow(name) << QByteArray(owner) << QByteArray(property) << written << stored;
    };
    // A value outside the range lands on the nearest limit, 0 on 1 and 181 on 180. Eyes and stand
    // have limits of their own, so stand takes 240.
    row("eye interval 0", "eyes", "intervalMinutes", 0, 1);
    row("eye interval 181", "eyes", "intervalMinutes", 181, 180);
    row("eye interval 37", "eyes", "intervalMinutes", 37, 37);
    row("stand interval 241", "stand", "intervalMinutes", 241, 240);
    row("eye rest 4", "eyes", "restSeconds", 4, 5);
    row("eye rest 301", "eyes", "restSeconds", 301, 300);
    row("stand rest 14", "stand", "restSeconds", 14, 15);
    row("stand rest 2000", "stand", "restSeconds", 2000, 900);
    // Minutes of the day run from 0 to 1439, so 1440 is cut to 23:59 and does not wrap to
    // midnight.
    row("quiet start -1", "", "quietStartMinutes", -1, 0);
    row("quiet end 1440", "", "quietEndMinutes", 1440, 1439);
    row("huge", "stand", "restSeconds", INT_MAX, 900);
}

void SettingsTest::clamping()
{
    QFETCH(QByteArray, owner);
    QFETCH(QByteArray, property);
    QFETCH(int, written);
    QFETCH(int, stored);
    ModelRig rig;
    AppModel& model = rig.make();
    QObject* target =
        owner.isEmpty() ? static_cast<QObject*>(&model) : model.property(owner).value<Reminder*>();
    QVERIFY(target);
    // For an undeclared name setProperty() returns false and adds a dynamic property. Without this
    // check a misspelt name would read back the 37 it was given and pass.
    QVERIFY(target->setProperty(property, written));
    QCOMPARE(target->property(property).toInt(), stored);
}

void SettingsTest::outOfRangeWriteReactsWithoutAnnouncing()
{
    ModelRig rig;
    AppModel& model = rig.make();
    Reminder& eyes = model.reminder(ReminderKind::eyes);
    eyes.setIntervalMinutes(180);
    QSignalSpy announced(&eyes, &Reminder::intervalMinutesChanged);
    QSignalSpy standAnnounced(&model.reminder(ReminderKind::stand),
                              &Reminder::intervalMinutesChanged);
    const int writes = rig.store->snapshotWrites;
    // 500 differs from the current 180, so the setter goes on and writes, but it clamps to 180 and
    // has no change to announce. Writing 180 itself stops before the write.
    eyes.setIntervalMinutes(500);
    QCOMPARE(eyes.intervalMinutes(), 180);
    QCOMPARE(announced.count(), 0);
    QCOMPARE(rig.store->snapshotWrites, writes + 1);
    eyes.setIntervalMinutes(180);
    QCOMPARE(rig.store->snapshotWrites, writes + 1);
    model.setIntervalMinutes(ReminderKind::eyes, 30);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(standAnnounced.count(), 0);
}

void SettingsTest::intervalReactions_data()
{
    // The outcome is the smaller of the time left and the new interval.
    QTest::addColumn<int>("newMinutes");
    QTest::addColumn<double>("expectedLeft");
    // 15 minutes are left of a 20-minute countdown.
    QTest::newRow("shorter pulls in") << 10 << 600.0;
    QTest::newRow("longer never extends") << 30 << 900.0;
    QTest::newRow("equal to the time left") << 15 << 900.0;
}

void SettingsTest::intervalReactions()
{
    QFETCH(int, newMinutes);
    QFETCH(double, expectedLeft);
    ModelRig rig;
    AppModel& model = rig.make();
    rig.clock.advance(300);
    model.setIntervalMinutes(ReminderKind::eyes, newMinutes);
    QCOMPARE(*model.nextFire().get(ReminderKind::eyes) - rig.clock.now(), expectedLeft);

    // A paused countdown follows the same rule.
    model.setIntervalMinutes(ReminderKind::eyes, 20);
    model.pause(30);
    // Whichever row ran, 600 or 900 s are frozen, so 5 minutes cut them to 300.
    model.setIntervalMinutes(ReminderKind::eyes, 5);
    QCOMPARE(*model.frozenCountdown().get(ReminderKind::eyes), 300.0);
}

void SettingsTest::shorterRestShortensRunningRestOnly()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.beginRest(ReminderKind::eyes, true, false);
    rig.clock.advance(2);
    // 18 s are left at this point. The new 10 s count from now, not from the start of the rest,
    // and 60 s then change nothing.
    model.setRestSeconds(ReminderKind::eyes, 10);
    QCOMPARE(*model.restEnds().get(ReminderKind::eyes), rig.clock.now() + 10);
    model.setRestSeconds(ReminderKind::eyes, 60);
    QCOMPARE(*model.restEnds().get(ReminderKind::eyes), rig.clock.now() + 10);
}

void SettingsTest::switchingOffEndsTheRest()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.setRestSeconds(ReminderKind::stand, 120);
    model.beginRest(ReminderKind::stand, false, false);
    const int syncs = rig.panels.syncs;
    // Switching off drops the rest without starting a countdown, withdraws the notification and
    // syncs the panels once.
    model.setEnabled(ReminderKind::stand, false);
    QVERIFY(!model.restEnds().has(ReminderKind::stand));
    QVERIFY(!model.nextFire().has(ReminderKind::stand));
    QCOMPARE(model.penaltyLevel(ReminderKind::stand), 0);
    QCOMPARE(rig.notifier.withdrawals.back(), ReminderKind::stand);
    QCOMPARE(rig.panels.syncs, syncs + 1);

    rig.clock.advance(60);
    model.setEnabled(ReminderKind::stand, true);
    QCOMPARE(*model.nextFire().get(ReminderKind::stand), rig.clock.now() + 45 * 60);
}

void SettingsTest::switchingOnWhilePausedWaitsForThePause()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.setEnabled(ReminderKind::eyes, false);
    model.pause(15);
    // The kind gets neither a running nor a frozen countdown here. The tick that ends the pause
    // finds none and starts the full 20 minutes.
    model.setEnabled(ReminderKind::eyes, true);
    QVERIFY(!model.nextFire().has(ReminderKind::eyes));
    QVERIFY(!model.frozenCountdown().has(ReminderKind::eyes));
    rig.clock.advance(15 * 60);
    model.refresh();
    QCOMPARE(*model.nextFire().get(ReminderKind::eyes), rig.clock.now() + 20 * 60);
}

void SettingsTest::presetDuringRest()
{
    ModelRig rig;
    AppModel& model = rig.makeWithEyeRestBackFromPostponing();
    QVERIFY(model.isResting(ReminderKind::eyes));
    // The preset closes the rest without counting it as completed, so the penalty stays at 1. Even
    // so, the new eye countdown takes the plain 15 minutes, not a penalised interval.
    model.apply(BreakPreset::intense);
    QVERIFY(!model.isResting(ReminderKind::eyes));
    QVERIFY(model.heldRest().empty());
    QCOMPARE(*model.nextFire().get(ReminderKind::eyes), rig.clock.now() + 15 * 60);
    QCOMPARE(*model.nextFire().get(ReminderKind::stand), rig.clock.now() + 30 * 60);
    QCOMPARE(model.penaltyLevel(ReminderKind::eyes), 1);
    QCOMPARE(model.restSeconds(ReminderKind::stand), 180);
}

void SettingsTest::presetWhilePaused()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.pause(60);
    // The full intervals go into the frozen countdowns, 30 minutes as 1800 s, and the pause runs
    // on.
    model.apply(BreakPreset::relaxed);
    QVERIFY(model.nextFire().empty());
    QCOMPARE(*model.frozenCountdown().get(ReminderKind::eyes), 1800.0);
    QCOMPARE(*model.frozenCountdown().get(ReminderKind::stand), 3600.0);
    QVERIFY(model.pauseUntil().has_value());
}

void SettingsTest::presetWritesOnceAndKeepsPenalties()
{
    ModelRig rig;
    AppModel& model = rig.make();
    model.setEnabled(ReminderKind::eyes, false);
    model.setIntervalMinutes(ReminderKind::stand, 90);
    const int writes = rig.store->snapshotWrites;
    const int syncs = rig.panels.syncs;
    // Emptied so that withdrawals made during the setup do not enter the exact comparison below.
    rig.notifier.withdrawals.clear();
    model.apply(BreakPreset::office);
    QCOMPARE(rig.store->snapshotWrites, writes + 1);
    QCOMPARE(rig.panels.syncs, syncs + 1);
    QCOMPARE(rig.notifier.withdrawals,
             (std::vector<ReminderKind>{ReminderKind::eyes, ReminderKind::stand}));
    // Eyes were off, so this match also proves that the preset switched them on.
    QVERIFY(model.matches(BreakPreset::office));
    QVERIFY(!model.matches(BreakPreset::intense));
}

void SettingsTest::matchesNeedsBothKindsOn()
{
    ModelRig rig;
    AppModel& model = rig.make();
    // The defaults equal the office preset; switching stand off breaks the match though no number
    // changes.
    QVERIFY(model.matches(BreakPreset::office));
    model.setEnabled(ReminderKind::stand, false);
    QVERIFY(!model.matches(BreakPreset::office));
}

void SettingsTest::wallpaperKey()
{
    ModelRig rig;
    AppModel& model = rig.make();
    QSignalSpy changed(&model, &AppModel::wallpaperKeyChanged);
    const int writes = rig.store->snapshotWrites;
    model.setWallpaperKey(model.wallpaperKey());
    QCOMPARE(rig.store->snapshotWrites, writes);
    QCOMPARE(changed.count(), 0);

    model.setWallpaperKey(QStringLiteral("builtin:river"));
    QCOMPARE(rig.store->snapshotWrites, writes + 1);
    QVERIFY(rig.prefetch.ids.isEmpty());
    // Unlike a builtin key, an aerial key asks for a prefetch and passes on the part after the
    // colon.
    model.setWallpaperKey(QStringLiteral("aerial:ABC-1"));
    QCOMPARE(rig.prefetch.ids, QStringList{QStringLiteral("ABC-1")});
    QCOMPARE(rig.storedSnapshot().value(QStringLiteral("wallpaperKey")).toString(),
             QStringLiteral("aerial:ABC-1"));
}

void SettingsTest::soundAndQuietPersistOnEveryWrite()
{
    ModelRig rig;
    AppModel& model = rig.make();
    const int writes = rig.store->snapshotWrites;
    // Sound is already on by default, and the write still happens. The penalty switch differs: set
    // to the value it has, it leaves the count at two.
    model.setSoundEnabled(true);
    model.setQuietEnabled(false);
    QCOMPARE(rig.store->snapshotWrites, writes + 2);
    model.setPenaltyEnabled(true);
    QCOMPARE(rig.store->snapshotWrites, writes + 2);
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
