/*
 * Puts snapshots into the rig's document, makes a model from them and checks the state that comes
 * out; two more tests look at what a model writes itself. In the load table a row pairs a JSON
 * object with a function that inspects the model. Its time points are absolute and built from
 * startAt, so each model must be made at that moment. Loading repairs as it reads: unusable values
 * give defaults, numbers are clamped and conflicting states are reduced to one.
 */
#include "support/ModelRig.h"

#include <QJsonArray>
#include <QTest>

#include <functional>

using Check = std::function<void(const AppModel&, double now)>;
// Needed to put the function type into a test data column. The macro specialises a Qt template, so
// it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Check)

namespace {

// The moment every model in this file is made at.
const double startAt = ModelRig().clock.now();

// Adds the two flags where the key is absent. A row's own false, or a wrong kind such as 0, stays
// for the loader to judge.
QJsonObject withDefaults(QJsonObject snapshot)
{
    const QJsonObject base{{QStringLiteral("eyesEnabled"), true},
                           {QStringLiteral("standEnabled"), true}};
    for (auto it = base.begin(); it != base.end(); ++it) {
        if (!snapshot.contains(it.key()))
            snapshot.insert(it.key(), it.value());
    }
    return snapshot;
}

} // namespace

// The stored snapshot: what is written, how it is read back, and how a stale state is repaired.
class SnapshotTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartWritesTheFixedKeys();
    void roundTrip();
    void load_data();
    void load();
};

void SnapshotTest::firstStartWritesTheFixedKeys()
{
    ModelRig rig;
    rig.writeDocument({{QStringLiteral("kovani.theme"), QStringLiteral("dark")}});
    AppModel& model = rig.make();
    QCOMPARE(model.theme(), ThemeChoice::dark);
    const QJsonObject stored = rig.storedSnapshot();
    QStringList keys = stored.keys();
    keys.sort();
    // Kept in sorted order to match keys. pauseUntil, rest ends and frozen values are absent,
    // because a state that does not apply leaves its key out.
    QCOMPARE(keys, (QStringList{"awayCountsAsRest",
                                "eyesEnabled",
                                "eyesHeld",
                                "eyesIntervalMinutes",
                                "eyesNextFire",
                                "eyesPenalty",
                                "eyesRestSeconds",
                                "eyesSnoozes",
                                "penaltyEnabled",
                                "quietEnabled",
                                "quietEndMinutes",
                                "quietStartMinutes",
                                "soundEnabled",
                                "standEnabled",
                                "standHeld",
                                "standIntervalMinutes",
                                "standNextFire",
                                "standPenalty",
                                "standRestSeconds",
                                "standSnoozes",
                                "waitDuringCall",
                                "waitDuringFullScreen",
                                "waitDuringScreenSharing",
                                "wallpaperKey"}));
    QVERIFY(stored.value(QStringLiteral("eyesEnabled")).isBool());
    QCOMPARE(stored.value(QStringLiteral("eyesNextFire")).toDouble(), startAt + 1200);

    // Integers are written as JSON integers, so a user reading the file sees 20, not 20.0.
    QFile file(rig.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Checked as text, since a parsed number would not tell 20 from 20.0; the comma rules out a
    // decimal part.
    QVERIFY(text.contains("\"eyesIntervalMinutes\": 20,"));
    QVERIFY(text.contains("\"kovani.theme\": \"dark\""));
}

void SnapshotTest::roundTrip()
{
    ModelRig rig;
    {
        AppModel& model = rig.make();
        model.setLanguageChoice(LanguageChoice::zh);
        model.setSkin(AppSkin::moss);
        model.setRestSeconds(ReminderKind::eyes, 45);
        model.setQuietEnabled(true);
        model.setWallpaperKey(QStringLiteral("builtin:snow"));
        model.setChosenBackgrounds(
            {QStringLiteral("video:/v/a.mp4"), QStringLiteral("file:/p/b.png")});
        model.beginRest(ReminderKind::eyes, false, false);
        model.snooze(ReminderKind::eyes, 5);
        // The postponement raised the penalty to 1, so this rest lasts 45 * 1.5 = 67.5 s. Ten
        // seconds later the pause freezes the remaining 57.5.
        model.beginQuickRest();
        rig.clock.advance(10);
        model.pause(60);
    }
    // The block above ended the reference to the first model, which is now dropped. The second one
    // has to get its state from what was stored.
    rig.model.reset();
    // 600 of the pause's 3600 s pass without a model, and the frozen rest must not shrink.
    rig.clock.advance(600);
    AppModel& model = rig.make();
    QCOMPARE(model.languageChoice(), LanguageChoice::zh);
    QCOMPARE(model.skin(), AppSkin::moss);
    QCOMPARE(model.restSeconds(ReminderKind::eyes), 45);
    QVERIFY(model.quietEnabled());
    QCOMPARE(model.wallpaperKey(), QStringLiteral("builtin:snow"));
    // Without a catalog to ask, the engine keeps the list as it was stored.
    QCOMPARE(model.chosenBackgrounds(),
             (QStringList{QStringLiteral("video:/v/a.mp4"), QStringLiteral("file:/p/b.png")}));
    QCOMPARE(model.penaltyLevel(ReminderKind::eyes), 1);
    QCOMPARE(model.snoozeCount(ReminderKind::eyes), 1);
    QVERIFY(model.isPaused());
    QVERIFY(model.heldRest().contains(ReminderKind::eyes));
    QCOMPARE(*model.frozenRest().get(ReminderKind::eyes), 67.5 - 10);
    // The quick rest was the second one opened. Its index is restored, and the text follows from
    // it and the stored language.
    QCOMPARE(*model.promptIndex().get(ReminderKind::eyes), 1);
    QCOMPARE(model.reminder(ReminderKind::eyes).restPrompt(), QStringLiteral("看远处一会儿"));
}

void SnapshotTest::load_data()
{
    QTest::addColumn<QJsonObject>("snapshot");
    QTest::addColumn<Check>("check");
    const double now = startAt;
    const auto row = [](const char* name, const QJsonObject& snapshot, const Check& check) {
        QTest::newRow(name) << withDefaults(snapshot) << check;
    };

    // No value is converted from another JSON type: the string 30 is not read as 30, nor 0 as
    // false. An unusable due time starts a full countdown.
    row("wrong value kinds give the defaults",
        {{"eyesIntervalMinutes", "30"},
         {"eyesEnabled", 0},
         {"standRestSeconds", true},
         {"soundEnabled", "no"},
         {"quietStartMinutes", QJsonArray{600}},
         {"wallpaperKey", 7},
         {"eyesNextFire", "soon"}},
        [](const AppModel& m, double t) {
            QCOMPARE(m.intervalMinutes(ReminderKind::eyes), 20);
            QVERIFY(m.enabled(ReminderKind::eyes));
            QCOMPARE(m.restSeconds(ReminderKind::stand), 120);
            QVERIFY(m.soundEnabled());
            QCOMPARE(m.quietStartMinutes(), 1320);
            QCOMPARE(m.wallpaperKey(), QStringLiteral("builtin:mist"));
            QCOMPARE(*m.nextFire().get(ReminderKind::eyes), t + 1200);
        });
    // Rounding comes first: -2.5 becomes -3 and is then lifted to the lower limit, 5.
    row("reals round half away from zero, then clamp",
        {{"eyesIntervalMinutes", 25.5}, {"standIntervalMinutes", 500}, {"eyesRestSeconds", -2.5}},
        [](const AppModel& m, double) {
            QCOMPARE(m.intervalMinutes(ReminderKind::eyes), 26);
            QCOMPARE(m.intervalMinutes(ReminderKind::stand), 240);
            QCOMPARE(m.restSeconds(ReminderKind::eyes), 5);
        });
    // Unlike the 500 above, such a number is not cut to the upper limit but replaced by the
    // default, 20.
    row("numbers beyond any integer are unusable", {{"eyesRestSeconds", 1e300}},
        [](const AppModel& m, double) { QCOMPARE(m.restSeconds(ReminderKind::eyes), 20); });
    // Levels run from 0 to 4 and counts from 0 to 2. Stand's two postponements at level 0 leave
    // its rest at 120 s, as length follows the level.
    row("penalty levels and counts are capped",
        {{"eyesPenalty", 9}, {"standSnoozes", 5}, {"standPenalty", -3}, {"eyesSnoozes", -1}},
        [](const AppModel& m, double) {
            QCOMPARE(m.penaltyLevel(ReminderKind::eyes), 4);
            QCOMPARE(m.snoozeCount(ReminderKind::stand), 2);
            QCOMPARE(m.penaltyLevel(ReminderKind::stand), 0);
            QCOMPARE(m.snoozeCount(ReminderKind::eyes), 0);
            QCOMPARE(m.restDuration(ReminderKind::stand), 120.0);
        });
    // The longest pause accepted lies between these two hours and the thirteen of a later row.
    // Frozen values stay as stored.
    row("a pause two hours ahead holds",
        {{"pauseUntil", now + 7200}, {"eyesFrozenCountdown", 300.0}, {"standFrozenRest", 40.0}},
        [](const AppModel& m, double t) {
            QVERIFY(m.isPaused());
            QCOMPARE(*m.pauseUntil(), t + 7200);
            QCOMPARE(*m.frozenCountdown().get(ReminderKind::eyes), 300.0);
            QCOMPARE(*m.frozenRest().get(ReminderKind::stand), 40.0);
            QVERIFY(m.nextFire().empty());
        });
    // A kind that is on but has no state of its own is given its full interval, frozen because the
    // pause holds.
    row("a pause paused with nothing frozen freezes a full countdown", {{"pauseUntil", now + 600}},
        [](const AppModel& m, double) {
            QCOMPARE(*m.frozenCountdown().get(ReminderKind::eyes), 1200.0);
            QCOMPARE(*m.frozenCountdown().get(ReminderKind::stand), 2700.0);
        });
    // Dropping the pause releases what it froze, counted from the load: 300 s left become t + 300.
    row("a pause thirteen hours ahead is dropped",
        {{"pauseUntil", now + 13 * 3600}, {"eyesFrozenCountdown", 300}, {"standFrozenRest", 40}},
        [](const AppModel& m, double t) {
            QVERIFY(!m.pauseUntil());
            QCOMPARE(*m.nextFire().get(ReminderKind::eyes), t + 300);
            QCOMPARE(*m.restEnds().get(ReminderKind::stand), t + 40);
        });
    row("a pause that has ended is dropped", {{"pauseUntil", now - 1}, {"eyesFrozenCountdown", 60}},
        [](const AppModel& m, double t) {
            QVERIFY(!m.pauseUntil());
            QCOMPARE(*m.nextFire().get(ReminderKind::eyes), t + 60);
        });
    // The next interval runs from the stored end: 1200 - 300 = 900 s are left. The running tick
    // differs and counts from the moment it sees the end.
    row("a rest that ended while not running times the next from its end",
        {{"eyesRestEnd", now - 300}}, [](const AppModel& m, double t) {
            QVERIFY(!m.restEnds().has(ReminderKind::eyes));
            QCOMPARE(*m.nextFire().get(ReminderKind::eyes), t + 900);
            QCOMPARE(m.penaltyLevel(ReminderKind::eyes), 0);
        });
    row("a held rest past its end stays open", {{"eyesRestEnd", now - 300}, {"eyesHeld", true}},
        [](const AppModel& m, double) {
            QVERIFY(m.isResting(ReminderKind::eyes));
            QVERIFY(m.heldRest().contains(ReminderKind::eyes));
            QCOMPARE(m.restRemaining(ReminderKind::eyes), 0.0);
        });
    // 10800 s exceed stand's interval and are cut to 2700. 1204 s pass the eye interval by so
    // little that the tolerance keeps them.
    row("a countdown too far ahead starts over",
        {{"standNextFire", now + 3 * 3600}, {"eyesNextFire", now + 1204}},
        [](const AppModel& m, double t) {
            QCOMPARE(*m.nextFire().get(ReminderKind::stand), t + 2700);
            QCOMPARE(*m.nextFire().get(ReminderKind::eyes), t + 1204);
        });
    // The lock is taken to be over at load, so the 12 s run again at once.
    row("a rest frozen by the lock reopens", {{"eyesLockRest", 12}},
        [](const AppModel& m, double t) {
            QCOMPARE(*m.restEnds().get(ReminderKind::eyes), t + 12);
            QVERIFY(m.lockFrozenRest().empty());
        });
    // -1 becomes the last of stand's sixteen prompts. In C++ the remainder of -1 is negative, so %
    // alone would not do. The eye list has another length, hence 2 for 20.
    row("prompt indexes wrap into the list", {{"eyesPromptIndex", 20}, {"standPromptIndex", -1}},
        [](const AppModel& m, double) {
            QCOMPARE(*m.promptIndex().get(ReminderKind::eyes), 2);
            QCOMPARE(*m.promptIndex().get(ReminderKind::stand), 15);
        });
    // The cast drops any fraction, so the check relies on startAt being a whole second.
    row("time points stored as integers", {{"eyesNextFire", qint64(now) + 100}},
        [](const AppModel& m, double t) {
            QCOMPARE(*m.nextFire().get(ReminderKind::eyes), t + 100);
        });
    // Without a wallpaperKey the bare name is read and given the builtin: prefix.
    row("the older background entry", {{"background", "river"}}, [](const AppModel& m, double) {
        QCOMPARE(m.wallpaperKey(), QStringLiteral("builtin:river"));
    });
    row("an empty key falls back to the background", {{"wallpaperKey", ""}, {"background", "mist"}},
        [](const AppModel& m, double) {
            QCOMPARE(m.wallpaperKey(), QStringLiteral("builtin:mist"));
        });
    row("a rest ending far in the future is cut to its length", {{"standRestEnd", now + 1e9}},
        [](const AppModel& m, double t) {
            QCOMPARE(*m.restEnds().get(ReminderKind::stand), t + 120);
        });
    row("frozen times beyond any length are cut",
        {{"pauseUntil", now + 60}, {"eyesFrozenRest", 1e12}, {"standFrozenCountdown", 1e12}},
        [](const AppModel& m, double) {
            QCOMPARE(*m.frozenRest().get(ReminderKind::eyes), 20.0);
            QCOMPARE(*m.frozenCountdown().get(ReminderKind::stand), 2700.0);
        });
    // 600 s are twice the 300 s interval; the limit has to leave room for a postponement.
    row("a ten-minute postponement with a five-minute interval is kept",
        {{"eyesIntervalMinutes", 5}, {"eyesNextFire", now + 600}}, [](const AppModel& m, double t) {
            QCOMPARE(*m.nextFire().get(ReminderKind::eyes), t + 600);
        });
    row("a ten-minute postponement frozen by a pause is kept",
        {{"pauseUntil", now + 600}, {"eyesIntervalMinutes", 5}, {"eyesFrozenCountdown", 600}},
        [](const AppModel& m, double) {
            QCOMPARE(*m.frozenCountdown().get(ReminderKind::eyes), 600.0);
        });
    // A kind may hold one state, and an open rest wins over a due time and a frozen countdown.
    row("a kind in several states keeps the first",
        {{"eyesRestEnd", now + 10}, {"eyesNextFire", now + 100}, {"eyesFrozenCountdown", 5}},
        [](const AppModel& m, double t) {
            QCOMPARE(*m.restEnds().get(ReminderKind::eyes), t + 10);
            QVERIFY(!m.nextFire().has(ReminderKind::eyes));
            QVERIFY(!m.frozenCountdown().has(ReminderKind::eyes));
        });
    row("a switched-off kind gets no countdown", {{"standEnabled", false}},
        [](const AppModel& m, double) { QVERIFY(!m.nextFire().has(ReminderKind::stand)); });
    row("switched-off kinds keep no rest",
        {{"eyesEnabled", false},
         {"eyesRestEnd", now + 8},
         {"eyesHeld", true},
         {"standEnabled", false},
         {"standLockRest", 30}},
        [](const AppModel& m, double) {
            QVERIFY(m.restEnds().empty());
            QVERIFY(m.heldRest().empty());
            QVERIFY(m.lockFrozenRest().empty());
        });
    row("a switched-off kind keeps no paused rest",
        {{"pauseUntil", now + 600}, {"eyesEnabled", false}, {"eyesFrozenRest", 10}},
        [](const AppModel& m, double) {
            QVERIFY(m.frozenRest().empty());
            QVERIFY(m.restEnds().empty());
        });
    row("frozen entries without a pause resume at once",
        {{"eyesFrozenCountdown", 300}, {"standFrozenRest", 40}}, [](const AppModel& m, double t) {
            QCOMPARE(*m.nextFire().get(ReminderKind::eyes), t + 300);
            QCOMPARE(*m.restEnds().get(ReminderKind::stand), t + 40);
            QVERIFY(m.frozenCountdown().empty());
            QVERIFY(m.frozenRest().empty());
        });
    // The 12 s move from the lock entry to the frozen rests, where a pause keeps its own.
    row("a rest frozen by the lock stays frozen through a pause",
        {{"pauseUntil", now + 600}, {"eyesLockRest", 12}}, [](const AppModel& m, double) {
            QVERIFY(m.isPaused());
            QVERIFY(!m.restEnds().has(ReminderKind::eyes));
            QVERIFY(m.lockFrozenRest().empty());
            QCOMPARE(*m.frozenRest().get(ReminderKind::eyes), 12.0);
        });
}

void SnapshotTest::load()
{
    QFETCH(QJsonObject, snapshot);
    QFETCH(Check, check);
    ModelRig rig;
    // The document must be in place first, because the model reads it while it is made.
    rig.writeSnapshot(snapshot);
    const AppModel& model = rig.make();
    // The rows' time points rest on startAt. A rig that began at another moment would shift them
    // all, so the row stops here instead.
    QCOMPARE(rig.clock.now(), startAt);
    // A failed check returns from the lambda and not from load(); the row is marked as failed and
    // the line below still runs.
    check(model, startAt);
    QVERIFY(!rig.storedSnapshot().contains(QStringLiteral("kovani.theme")));
}

QTEST_GUILESS_MAIN(SnapshotTest)
#include "tst_snapshot.moc"
