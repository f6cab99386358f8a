/*
 * Checks the texts shown to the user, in English and Chinese, against tables of expected strings.
 * For the status lines a row pairs a Scenario, which brings a new model into some state, with a
 * Member, which reads one text from it; texts() runs the first and then reads the second in both
 * languages. The other tables feed plain values to ClockFormat and to the hot key functions.
 * Scenarios work by moving the rig's clock and calling refresh, so many expected figures follow
 * from the default intervals and rest lengths.
 */
#include "engine/ClockFormat.h"
#include "status/HotKeyTexts.h"
#include "status/StatusTexts.h"
#include "support/ModelRig.h"

#include <QTest>

#include <functional>

using Scenario = std::function<void(ModelRig&, AppModel&)>;
using Member = std::function<QString(const AppModel&)>;
// Lets QTest columns carry std::function values and QFETCH take them out again. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Scenario)
Q_DECLARE_METATYPE(Member)

namespace {

const ReminderKind eyes = ReminderKind::eyes;
const ReminderKind stand = ReminderKind::stand;

// The returned function builds a new StatusTexts on each call, so the text is worked out from the
// model as it is then, also after a change of language. kind is captured by value because the
// function outlives this call.
Member primary(ReminderKind kind)
{
    return [kind](const AppModel& m) { return StatusTexts(m).primaryLabel(kind); };
}
Member phase(ReminderKind kind)
{
    return [kind](const AppModel& m) { return StatusTexts(m).phaseLabel(kind); };
}
Member schedule(ReminderKind kind)
{
    return [kind](const AppModel& m) { return StatusTexts(m).scheduleLine(kind); };
}
Member note(ReminderKind kind)
{
    return [kind](const AppModel& m) {
        // Turns a missing note into a visible marker, so that a row can tell "no note" from an
        // empty one.
        return StatusTexts(m).penaltyNote(kind).value_or(QStringLiteral("<none>"));
    };
}
const Member title = [](const AppModel& m) { return StatusTexts(m).menuTitle(); };
const Member symbol = [](const AppModel& m) { return StatusTexts(m).menuSymbol(); };
const Member spoken = [](const AppModel& m) { return StatusTexts(m).menuAccessibilityLabel(); };
const Member header = [](const AppModel& m) { return StatusTexts(m).headerSubtitle(); };

// The eye rest falls due in the given number of seconds; the stand rest much later.
Scenario eyesDueIn(double seconds)
{
    return [seconds](ModelRig& rig, AppModel& m) {
        // Counts on an untouched model with the default eye interval of 20 minutes, 1200 s: for
        // 599.9 the clock moves on by 600.1 s.
        rig.clock.advance(1200 - seconds);
        m.refresh();
    };
}

// Starts a rest and moves the clock until the given number of seconds is left. With length 20 and
// left 10.25 on a model without postponements, the clock advances 9.75 s.
Scenario restingWithLeft(ReminderKind kind, int length, double left)
{
    return [=](ModelRig& rig, AppModel& m) {
        m.setRestSeconds(ReminderKind::stand, length);
        // Keeps the eye rest at 300 s or less when a longer stand rest, such as 900 s, is asked
        // for.
        m.setRestSeconds(ReminderKind::eyes, std::min(length, 300));
        m.beginRest(kind, true, false);
        // Asks the model for the remaining time instead of using length, because earlier
        // postponements make the rest longer. After dodged(), left still means what it says.
        rig.clock.advance(m.restRemaining(kind) - left);
        m.refresh();
    };
}

// Begins a rest and resets it the given number of times, each of which the model counts as a
// postponement, then runs the follow-up scenario. The capture by value copies that follow-up, so
// the default argument may go out of scope.
Scenario dodged(ReminderKind kind, int times, const Scenario& then = {})
{
    return [=](ModelRig& rig, AppModel& m) {
        for (int i = 0; i < times; ++i) {
            m.beginRest(kind, true, false);
            m.reset(kind);
        }
        // An empty std::function throws when called, so the default has to be skipped.
        if (then)
            then(rig, m);
    };
}

const Scenario nothing = [](ModelRig&, AppModel&) {};

} // namespace

// Every status line in both languages, rule by rule.
Q_DECLARE_METATYPE(RestShortcutState)

class StatusTextsTest : public QObject {
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void clockFormats_data();
    void clockFormats();
    void words_data();
    void words();
    void hotKeyTexts_data();
    void hotKeyTexts();
};

void StatusTextsTest::texts_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<Member>("member");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    // Takes each expected text as UTF-8 and stores it as QString, the type that texts() fetches.
    const auto row = [](const char* name, const Scenario& s, const Member& m, const char* en,
                        const char* zh) {
        QTest::newRow(name) << s << m << QString::fromUtf8(en) << QString::fromUtf8(zh);
    };
    // The pause of 30 minutes begins at 14:00, which is where the 14:30 in the header row comes
    // from.
    const Scenario bothOffPaused = [](ModelRig& rig, AppModel& m) {
        rig.clock.set(localTime(2026, 3, 10, 14, 0));
        m.setEnabled(ReminderKind::eyes, false);
        m.setEnabled(ReminderKind::stand, false);
        m.pause(30);
    };
    const Scenario paused = [](ModelRig& rig, AppModel& m) {
        // Leaves 125 s on the eye countdown, the 2:05 expected below. The steps on the stand
        // reminder must not disturb it, and the pause comes last so that it freezes this very
        // value.
        rig.clock.advance(1200 - 125);
        m.refresh();
        m.beginRest(stand, true, false);
        m.snooze(stand, 5);
        m.setEnabled(ReminderKind::stand, false);
        m.setEnabled(ReminderKind::stand, true);
        m.pause(60);
    };
    const Scenario locked = [](ModelRig&, AppModel& m) { m.setScreenLocked(true); };
    const Scenario quiet = [](ModelRig& rig, AppModel& m) {
        // 23:00 has to lie within the default quiet hours, as the scenario sets no hours of its
        // own.
        rig.clock.set(localTime(2026, 3, 10, 23, 0));
        m.setQuietEnabled(true);
        m.refresh();
    };
    // Switched on during a pause that ended in quiet hours: nothing scheduled yet.
    const Scenario unscheduled = [](ModelRig& rig, AppModel& m) {
        rig.clock.set(localTime(2026, 3, 10, 23, 0));
        m.setQuietEnabled(true);
        m.setEnabled(ReminderKind::eyes, false);
        // The order matters: the eyes are off when the pause starts, so there is no countdown to
        // freeze, and on again before it ends. Resuming at 23:00 then schedules nothing, and the
        // figure reads "--:--".
        m.pause(15);
        m.setEnabled(ReminderKind::eyes, true);
        m.resume();
    };
    // The clock passes the 20 s eye rest by 10 s, yet the rest goes on, since one begun this way
    // waits for the user to end it. The remaining time stays at 0 and does not turn negative.
    const Scenario heldPastEnd = [](ModelRig& rig, AppModel& m) {
        m.setPenaltyEnabled(false);
        m.beginQuickRest();
        rig.clock.advance(30);
        m.refresh();
    };

    row("header, default", nothing, header, "A rest card appears when it’s time",
        "到点会弹出休息卡片");
    row("header, both off while paused", bothOffPaused, header, "Paused until 14:30",
        "暂停到 14:30");
    row("header, both off",
        dodged(eyes, 0,
               [](ModelRig&, AppModel& m) {
                   m.setEnabled(ReminderKind::eyes, false);
                   m.setEnabled(ReminderKind::stand, false);
               }),
        header, "Both reminders are off", "两个提醒都关着");
    row("header, locked", locked, header, "Waiting while the screen is locked", "锁屏时先不弹出");
    row("header, quiet", quiet, header, "Do Not Disturb. Nothing pops up", "免打扰中，到点不弹出");

    // The texts rank this state differently: the symbol and the spoken label put "off" first,
    // while the header and the menu title put the pause first. The rows with this scenario pin
    // down that difference.
    row("symbol, both off while paused", bothOffPaused, symbol, "eye.slash", "eye.slash");
    row("symbol, paused", paused, symbol, "pause.fill", "pause.fill");
    row("symbol, eyes resting", restingWithLeft(eyes, 20, 10), symbol, "eye.fill", "eye.fill");
    row("symbol, stand resting", restingWithLeft(stand, 120, 10), symbol, "figure.walk",
        "figure.walk");
    row(
        "symbol, stand next",
        [](ModelRig&, AppModel& m) { m.setEnabled(ReminderKind::eyes, false); }, symbol,
        "figure.walk", "figure.walk");
    // Both reminders are on, and the eyes come due after 20 minutes, before the stand reminder at
    // 45.
    row("symbol, eyes next", nothing, symbol, "eye", "eye");

    // The two sides of the switch from minutes and seconds to whole minutes. Fractions are cut
    // off, not rounded, so 599.9 s is still 9:59.
    row("title, waiting 599.9 s", eyesDueIn(599.9), title, "9:59", "9:59");
    row("title, waiting 600 s", eyesDueIn(600), title, "10m", "10分");
    row(
        "title, waiting an hour",
        [](ModelRig&, AppModel& m) {
            m.setEnabled(ReminderKind::eyes, false);
            m.setIntervalMinutes(ReminderKind::stand, 60);
            // Restarts the countdown, so that the whole new interval of 3600 s is left.
            m.reset(stand);
        },
        title, "1h 0m", "1时0分");
    // 900 s is past the 600 s switch, but a running rest keeps its seconds: 15:00 and not 15m.
    row("title, resting 900 s", restingWithLeft(stand, 900, 900), title, "15:00", "15:00");
    row("title, paused", paused, title, "Paused", "暂停");
    row("title, both off while paused", bothOffPaused, title, "Paused", "暂停");
    row(
        "title, both off",
        [](ModelRig&, AppModel& m) {
            m.setEnabled(ReminderKind::eyes, false);
            m.setEnabled(ReminderKind::stand, false);
        },
        title, "", "");

    row("spoken, both off while paused", bothOffPaused, spoken, "Kovani, reminders off",
        "岚舟，提醒已关闭");
    // The pause starts 17 min 55 s after the rig's starting time and lasts 60 minutes. The
    // expected 11:17 therefore depends on that starting time, and leaves the seconds out.
    row("spoken, paused", paused, spoken, "Kovani is paused until 11:17", "岚舟暂停到 11:17");
    // 15.5 s is spoken as 15: here too the fraction is dropped.
    row("spoken, resting", restingWithLeft(eyes, 20, 15.5), spoken,
        "Kovani, 15 seconds left in Eye rest", "岚舟，眼睛休息还剩 15 秒");
    row("spoken, held past its end", heldPastEnd, spoken, "Kovani, 0 seconds left in Eye rest",
        "岚舟，眼睛休息还剩 0 秒");
    row(
        "spoken, upcoming",
        [](ModelRig& rig, AppModel& m) {
            m.setEnabled(ReminderKind::eyes, false);
            // The stand reminder is due after 45 minutes, 2700 s; this leaves 750 s, or 12 min 30
            // s.
            rig.clock.advance(2700 - 750);
            m.refresh();
        },
        spoken, "Kovani, Stand and move in 12 min 30 sec", "岚舟，距离站起来活动 12 分 30 秒");

    row(
        "figure, off", [](ModelRig&, AppModel& m) { m.setEnabled(ReminderKind::stand, false); },
        primary(stand), "Off", "已关闭");
    row(
        "caption, off", [](ModelRig&, AppModel& m) { m.setEnabled(ReminderKind::stand, false); },
        phase(stand), "Switched off", "未开启");
    row("figure, resting 900 s", restingWithLeft(stand, 900, 900), primary(stand), "15:00",
        "15:00");
    row(
        "figure, waiting 4000 s",
        [](ModelRig& rig, AppModel& m) {
            m.setIntervalMinutes(ReminderKind::stand, 240);
            m.reset(stand);
            // 240 minutes are 14400 s, of which 4000 are left: 1 hour, 6 minutes and 40 seconds.
            // Unlike the menu title, this figure shows hours and seconds together.
            rig.clock.advance(4 * 3600 - 4000);
            m.refresh();
        },
        primary(stand), "1:06:40", "1:06:40");
    row("figure, held past its end", heldPastEnd, primary(eyes), "0:00", "0:00");
    row("figure, paused with a frozen countdown", paused, primary(eyes), "2:05", "2:05");
    row("caption, paused", paused, phase(eyes), "Paused", "已暂停");
    row("figure, nothing scheduled", unscheduled, primary(eyes), "--:--", "--:--");
    row("caption, nothing scheduled in quiet hours", unscheduled, phase(eyes), "Do Not Disturb",
        "免打扰中");
    row("caption, resting", restingWithLeft(eyes, 20, 10), phase(eyes), "Resting", "正在休息");
    row("caption, locked", locked, phase(eyes), "After unlock", "锁屏后继续");
    row("caption, waiting", nothing, phase(stand), "Until next", "距离下次");
    row("figure, waiting", eyesDueIn(245.5), primary(eyes), "4:05", "4:05");

    row("schedule, defaults", nothing, schedule(eyes), "Every 20 min · rest 20 seconds",
        "每 20 分钟 · 放松 20 秒");
    row("schedule, stand", nothing, schedule(stand), "Every 45 min · move 2 minutes",
        "每 45 分钟 · 活动 2 分钟");
    row(
        "schedule, one minute",
        [](ModelRig&, AppModel& m) { m.setIntervalMinutes(ReminderKind::eyes, 1); }, schedule(eyes),
        "Every 1 min · rest 20 seconds", "每 1 分钟 · 放松 20 秒");
    // Two postponements shorten the interval from 20 to 12 minutes and double the rest from 20 to
    // 40 s.
    row("schedule, postponed twice", dodged(eyes, 2), schedule(eyes),
        "Every 12 min · rest 40 seconds · postponed 2", "每 12 分钟 · 放松 40 秒 · 拖延 2");
    // The penalty is switched off after the postponements, and the line must return to the plain
    // values and drop the count.
    row("schedule, penalty off",
        dodged(eyes, 2, [](ModelRig&, AppModel& m) { m.setPenaltyEnabled(false); }), schedule(eyes),
        "Every 20 min · rest 20 seconds", "每 20 分钟 · 放松 20 秒");

    row("note, not resting", nothing, note(eyes), "<none>", "<none>");
    // With 20 s in all, 10.25 s left is just short of halfway, while 10 s in the next row counts
    // as halfway reached. The limit itself is included.
    row("note, before halfway", restingWithLeft(eyes, 20, 10.25), note(eyes),
        "End it after halfway", "过半才能结束");
    row("note, general warning", restingWithLeft(eyes, 20, 10), note(eyes),
        "Postponing or ending early makes the next one sooner and longer.",
        "稍后或提前结束会让下次更早、休息更长");
    row("note, held past its end with penalty off", heldPastEnd, note(eyes),
        "Time is up. End it yourself.", "时间到了，自己结束");
    row(
        "note, penalty off",
        [](ModelRig& rig, AppModel& m) {
            // Has to come before the rest. With 18 of 20 s left the rest is well short of halfway,
            // but without the penalty no note about it appears.
            m.setPenaltyEnabled(false);
            restingWithLeft(eyes, 20, 18)(rig, m);
        },
        note(eyes), "<none>", "<none>");
    // One second left is past halfway even in a lengthened rest, so the count is shown instead of
    // the halfway note. One postponement needs the singular "time", three the plural.
    row("note, postponed once", dodged(eyes, 1, restingWithLeft(eyes, 20, 1)), note(eyes),
        "Postponed 1 time. The next one comes sooner and lasts longer.",
        "拖延 1 次，下次更早、休息更长");
    row("note, postponed three times", dodged(eyes, 3, restingWithLeft(eyes, 20, 1)), note(eyes),
        "Postponed 3 times. The next one comes sooner and lasts longer.",
        "拖延 3 次，下次更早、休息更长");
    row(
        "note, no postponements left",
        [](ModelRig& rig, AppModel& m) {
            // Two snoozes use up the round, so the rest that follows can no longer be put off.
            for (int i = 0; i < 2; ++i) {
                m.beginRest(eyes, true, false);
                m.snooze(eyes, 5);
            }
            restingWithLeft(eyes, 20, 1)(rig, m);
        },
        note(eyes), "This round can’t be postponed again", "这轮不能再稍后");
    row(
        "note, no postponements left before halfway",
        [](ModelRig& rig, AppModel& m) {
            for (int i = 0; i < 2; ++i) {
                m.beginRest(eyes, true, false);
                m.snooze(eyes, 5);
            }
            // 30 s can be left of a 20 s rest only because the two snoozes lengthened it. The
            // expected 0:20 is half of 40 s, the point from which the rest may be ended.
            restingWithLeft(eyes, 20, 30)(rig, m);
        },
        note(eyes), "This round can’t be postponed again. End it when 0:20 is left.",
        "这轮不能再稍后，剩 0:20 时可以结束");

    row(
        "prompt at the stored index",
        [](ModelRig& rig, AppModel&) {
            // The running model goes first, then the snapshot is written, then a new model reads
            // it. The model reference passed in is dead after this line, which is why the
            // parameter has no name.
            rig.model.reset();
            rig.writeSnapshot({{"eyesPromptIndex", 5}});
            rig.make();
        },
        [](const AppModel& m) { return StatusTexts(m).restLine(eyes); }, "The eyes need a far view",
        "眼睛需要远眺");
}

void StatusTextsTest::texts()
{
    QFETCH(Scenario, scenario);
    QFETCH(Member, member);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    ModelRig rig;
    rig.make();
    scenario(rig, *rig.model);
    // Taken only after the scenario has run, because a scenario may replace the rig's model. One
    // fetched earlier could dangle.
    AppModel& model = *rig.model;
    // Both languages are read from the same model at the same moment, so only the wording can
    // differ between the two checks.
    model.setLanguageChoice(LanguageChoice::en);
    QCOMPARE(member(model), english);
    model.setLanguageChoice(LanguageChoice::zh);
    QCOMPARE(member(model), chinese);
}

void StatusTextsTest::clockFormats_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("precise");
    QTest::addColumn<QString>("menuEnglish");
    QTest::addColumn<QString>("menuChinese");
    QTest::addColumn<QString>("shortForm");
    QTest::newRow("0") << 0.0 << false << "0:00"
                       << "0:00"
                       << "0:00";
    // Time already past shows as zero in each form, never with a minus sign.
    QTest::newRow("negative") << -3.5 << true << "0:00"
                              << "0:00"
                              << "0:00";
    QTest::newRow("599.9") << 599.9 << false << "9:59"
                           << "9:59"
                           << "9:59";
    QTest::newRow("600") << 600.0 << false << "10m"
                         << "10分"
                         << "10:00";
    // The precise flag keeps the seconds where the row above changes to whole minutes.
    QTest::newRow("600 precise") << 600.0 << true << "10:00"
                                 << "10:00"
                                 << "10:00";
    QTest::newRow("3600") << 3600.0 << false << "1h 0m"
                          << "1时0分"
                          << "1:00:00";
    // 3723 s is 1 h, 2 min and 3 s; the menu form drops the 3 seconds, the short form keeps them.
    QTest::newRow("3723") << 3723.0 << false << "1h 2m"
                          << "1时2分"
                          << "1:02:03";
    // The precise menu form has no hours: 66 * 60 + 40 = 4000. The short form splits the same
    // value into 1:06:40.
    QTest::newRow("4000 precise") << 4000.0 << true << "66:40"
                                  << "66:40"
                                  << "1:06:40";
    // Far beyond what an integer can hold, so the value has to be capped before it is converted.
    // Both results come to 1000000000000 s: 16666666666 * 60 + 40.
    QTest::newRow("huge") << 1e300 << true << "16666666666:40"
                          << "16666666666:40"
                          << "277777777:46:40";
}

void StatusTextsTest::clockFormats()
{
    QFETCH(double, seconds);
    QFETCH(bool, precise);
    QFETCH(QString, menuEnglish);
    QFETCH(QString, menuChinese);
    QFETCH(QString, shortForm);
    QCOMPARE(ClockFormat::menu(seconds, precise, false), menuEnglish);
    QCOMPARE(ClockFormat::menu(seconds, precise, true), menuChinese);
    QCOMPARE(ClockFormat::shortForm(seconds), shortForm);
}

void StatusTextsTest::words_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("0") << qint64(0) << "0 seconds"
                       << "0 秒";
    QTest::newRow("1") << qint64(1) << "1 second"
                       << "1 秒";
    QTest::newRow("59") << qint64(59) << "59 seconds"
                        << "59 秒";
    QTest::newRow("60") << qint64(60) << "1 minute"
                        << "1 分钟";
    // Mixed values use the short units "min" and "sec"; whole minutes, as in the rows on either
    // side, spell the unit out.
    QTest::newRow("61") << qint64(61) << "1 min 1 sec"
                        << "1 分 1 秒";
    QTest::newRow("120") << qint64(120) << "2 minutes"
                         << "2 分钟";
    // Hours are not split off here, so 3600 s stays 60 minutes.
    QTest::newRow("3600") << qint64(3600) << "60 minutes"
                          << "60 分钟";
    QTest::newRow("negative") << qint64(-5) << "0 seconds"
                              << "0 秒";
}

void StatusTextsTest::words()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    QCOMPARE(ClockFormat::words(seconds, false), english);
    QCOMPARE(ClockFormat::words(seconds, true), chinese);
}

void StatusTextsTest::hotKeyTexts_data()
{
    QTest::addColumn<QString>("chord");
    QTest::addColumn<RestShortcutState>("state");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<QString>("note");
    const QString superAltL = QStringLiteral("Super+Alt+L");
    // The opening shared by the English explanations. The Chinese rows spell theirs out in full.
    const QString intro = QStringLiteral("Kovani in the tray reminds you on the intervals you "
                                         "set. Look far, then stand and walk. ");
    QTest::addRow("Chinese, working")
        << superAltL << RestShortcutState::working << true << QStringLiteral("Super+Alt+L 休息")
        << QStringLiteral("托盘里的岚舟按你设的间隔提醒。眼睛看远处，人站起来"
                          "走一走。按 Super+Alt+L 立刻开始休息，到点不会自己关掉。")
        << QString();
    // A shortcut still being registered is described as if it worked, with no note, so the text
    // need not change once registration succeeds.
    QTest::addRow("English, being registered")
        << QStringLiteral("Ctrl+Alt+K") << RestShortcutState::waiting << false
        << QStringLiteral("Ctrl+Alt+K rest")
        << intro + u"Ctrl+Alt+K starts a rest now, and it does not close itself when time is up."
        << QString();
    QTest::addRow("taken") << superAltL << RestShortcutState::taken << false
                           << QStringLiteral("Super+Alt+L is taken")
                           << intro + u"Super+Alt+L is taken by another program: choose another "
                                      u"rest shortcut below."
                           << QStringLiteral("Taken by another program");
    QTest::addRow("Chinese, taken")
        << superAltL << RestShortcutState::taken << true << QStringLiteral("Super+Alt+L 已被占用")
        << QStringLiteral("托盘里的岚舟按你设的间隔提醒。眼睛看远处，"
                          "人站起来走一走。Super+Alt+L 已被其他程序占"
                          "用，请在下面另选一个休息快捷键。")
        << QStringLiteral("已被其他程序占用");
    // A chord is passed in, but the hint must name the command to bind, since the chord cannot
    // work here.
    QTest::addRow("no grabs on this desktop")
        << superAltL << RestShortcutState::unsupported << false
        << QStringLiteral("Bind kovani rest to a key")
        << intro + u"This desktop lets no program take keys: bind the command kovani rest in its "
                   u"keyboard settings to start a rest now that does not close itself when time "
                   u"is up."
        << QStringLiteral(
               "This desktop lets no program take keys: bind kovani rest in its keyboard settings");
    // With no shortcut set the chord is empty, so no text may be built around it. A null QString
    // equals an empty one in the comparison.
    QTest::addRow("none") << QString() << RestShortcutState::off << false
                          << QStringLiteral("No rest shortcut")
                          << intro + u"No rest shortcut is set; a rest started from the panel "
                                     u"does not close itself when time is up."
                          << QString();
}

void StatusTextsTest::hotKeyTexts()
{
    QFETCH(QString, chord);
    QFETCH(RestShortcutState, state);
    QFETCH(bool, chinese);
    QFETCH(QString, hint);
    QFETCH(QString, explanation);
    QFETCH(QString, note);
    QCOMPARE(hotKeyHint(chord, state, chinese), hint);
    QCOMPARE(hotKeyExplanation(chord, state, chinese), explanation);
    QCOMPARE(hotKeyNote(state, chinese), note);
}

QTEST_GUILESS_MAIN(StatusTextsTest)
#include "tst_status_texts.moc"
