/*
 * Turns the model's present state into the sentences, countdowns and symbol names shown to the
 * user. The object keeps only a reference to the model, which must outlive it, and asks it anew on
 * each call. Where several states can hold together, the order of the checks decides which one is
 * told. waitLine() serves both the subtitle and the spoken label, ClockFormat renders the
 * durations, and language() chooses between the Chinese and the English form.
 */
#include "status/StatusTexts.h"

#include "engine/AppModel.h"
#include "engine/ClockFormat.h"
#include "engine/RestPrompts.h"
#include "status/DisplayNames.h"

#include <QDateTime>

#include <cmath>

namespace {

const QString middleDot = QStringLiteral(" · ");

// Rounds to the nearest whole number, halves away from zero, so 89.5 gives 90. The cap keeps a
// huge or infinite value within what the integer can hold; there is no lower bound here.
qint64 roundedSeconds(double seconds)
{
    return std::llround(std::min(seconds, 1e12));
}

// Spoken durations: cut toward zero, never negative.
qint64 spokenSeconds(double seconds)
{
    // The comparison also turns a NaN into 0, and the cap keeps the cast within range. 59.9 gives
    // 59.
    return seconds > 0 ? qint64(std::min(seconds, 1e12)) : 0;
}

QString hourMinute(double at)
{
    // at counts seconds since the epoch; it is floored to whole milliseconds and shown in local
    // time on the 24-hour clock.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(at * 1000)))
        .toString(QStringLiteral("HH:mm"));
}

} // namespace

StatusTexts::StatusTexts(const AppModel& model)
    : m_model(model)
{}

const Language& StatusTexts::language() const
{
    return m_model.language();
}

QString StatusTexts::headerSubtitle() const
{
    // Pause is tested first, so it is told even when both reminders are off. pauseUntil() is
    // dereferenced unchecked, which relies on it holding a time whenever isPaused() is true.
    if (m_model.isPaused())
        return language().s(QStringLiteral("暂停到 "), QStringLiteral("Paused until ")) +
               hourMinute(*m_model.pauseUntil());
    if (m_model.bothOff())
        return language().s(QStringLiteral("两个提醒都关着"),
                            QStringLiteral("Both reminders are off"));
    // A locked screen comes before quiet time, and both come before a waiting rest, so the reason
    // from waitLine() is shown only when neither applies.
    if (m_model.screenLocked())
        return language().s(QStringLiteral("锁屏时先不弹出"),
                            QStringLiteral("Waiting while the screen is locked"));
    if (m_model.isQuiet(m_model.tick()))
        return language().s(QStringLiteral("免打扰中，到点不弹出"),
                            QStringLiteral("Do Not Disturb. Nothing pops up"));
    if (const auto waiting = waitLine())
        return *waiting;
    return language().s(QStringLiteral("到点会弹出休息卡片"),
                        QStringLiteral("A rest card appears when it’s time"));
}

std::optional<QString> StatusTexts::waitLine() const
{
    // The reason is the model's decision; this method only puts it into words, and passes on "no
    // reason" as an empty optional so that callers can fall through to their next text.
    const auto reason = m_model.waitingFor();
    if (!reason)
        return std::nullopt;
    switch (*reason) {
    case WaitReason::call:
        return language().s(QStringLiteral("等待中：正在通话"),
                            QStringLiteral("Waiting: you’re in a call"));
    case WaitReason::screenSharing:
        return language().s(QStringLiteral("等待中：正在共享屏幕"),
                            QStringLiteral("Waiting: you’re sharing your screen"));
    case WaitReason::fullScreen:
        return language().s(QStringLiteral("等待中：有窗口全屏"),
                            QStringLiteral("Waiting: a window is full screen"));
    }
    // Follows a switch that returns for each listed reason; a value outside them is treated as no
    // wait.
    return std::nullopt;
}

QString StatusTexts::menuSymbol() const
{
    // Off and paused come before the reminders themselves. After them a running rest beats an
    // upcoming one, as in menuTitle(), so that symbol and countdown speak of the same reminder.
    if (m_model.bothOff())
        return QStringLiteral("eye.slash");
    if (m_model.isPaused())
        return QStringLiteral("pause.fill");
    if (const auto resting = m_model.restingPriority())
        return *resting == ReminderKind::eyes ? QStringLiteral("eye.fill")
                                              : QStringLiteral("figure.walk");
    // The plain eye is also the fallback when no reminder is upcoming.
    return m_model.upcomingPriority() == ReminderKind::stand ? QStringLiteral("figure.walk")
                                                             : QStringLiteral("eye");
}

QString StatusTexts::menuTitle() const
{
    const bool chinese = language().chinese();
    // A countdown is shown only while at least one reminder is on and nothing is paused. The flag
    // given to ClockFormat::menu tells a running rest (true) from the time until the next one
    // (false).
    if (!m_model.bothOff() && !m_model.isPaused()) {
        if (const auto resting = m_model.restingPriority())
            return ClockFormat::menu(m_model.restRemaining(*resting), true, chinese);
        if (const auto upcoming = m_model.upcomingPriority())
            return ClockFormat::menu(m_model.timeUntil(*upcoming), false, chinese);
        // Neither resting nor upcoming: the title stays empty and the symbol stands alone.
        return {};
    }
    if (m_model.isPaused())
        return language().s(QStringLiteral("暂停"), QStringLiteral("Paused"));
    return {};
}

// The spoken counterpart of the symbol and title, in full sentences. Unlike menuTitle(), it names
// a waiting rest before any countdown.
QString StatusTexts::menuAccessibilityLabel() const
{
    const bool chinese = language().chinese();
    if (m_model.bothOff())
        return language().s(QStringLiteral("岚舟，提醒已关闭"),
                            QStringLiteral("Kovani, reminders off"));
    if (m_model.isPaused())
        return language().s(QStringLiteral("岚舟暂停到 "),
                            QStringLiteral("Kovani is paused until ")) +
               hourMinute(*m_model.pauseUntil());
    if (const auto waiting = waitLine())
        return language().s(QStringLiteral("岚舟，"), QStringLiteral("Kovani. ")) + *waiting;
    if (const auto resting = m_model.restingPriority()) {
        const QString name = title(*resting, language());
        // Spoken time is cut rather than rounded, so it never promises more than is left: 59.9
        // seconds are spoken as 59, and an overdue rest as 0.
        const QString left =
            ClockFormat::words(spokenSeconds(m_model.restRemaining(*resting)), chinese);
        // Word order differs between the languages, so the sentence is put together separately for
        // each: the name precedes the time in Chinese and follows it in English.
        if (chinese)
            return QStringLiteral("岚舟，") + name + QStringLiteral("还剩 ") + left;
        return QStringLiteral("Kovani, ") + left + QStringLiteral(" left in ") + name;
    }
    if (const auto upcoming = m_model.upcomingPriority()) {
        const QString name = title(*upcoming, language());
        const QString until =
            ClockFormat::words(spokenSeconds(m_model.timeUntil(*upcoming)), chinese);
        // Chinese needs a space between the name and the time, while the English " in " brings its
        // own.
        if (chinese)
            return QStringLiteral("岚舟，距离") + name + QLatin1Char(' ') + until;
        return QStringLiteral("Kovani, ") + name + QStringLiteral(" in ") + until;
    }
    return language().s(QStringLiteral("岚舟"), QStringLiteral("Kovani"));
}

// The large text of one reminder: a state word or a clock. A switched-off reminder is settled
// first, so none of the later branches shows a time for it.
QString StatusTexts::primaryLabel(ReminderKind kind) const
{
    if (!m_model.enabled(kind))
        return language().s(QStringLiteral("已关闭"), QStringLiteral("Off"));
    if (m_model.isResting(kind))
        return ClockFormat::shortForm(m_model.restRemaining(kind));
    // While paused the time comes from the values frozen by the model, not from timeUntil(). A
    // frozen rest goes before a frozen countdown, and the word stands in when the model holds
    // neither.
    if (m_model.isPaused()) {
        if (const auto& rest = m_model.frozenRest().get(kind))
            return ClockFormat::shortForm(*rest);
        if (const auto& countdown = m_model.frozenCountdown().get(kind))
            return ClockFormat::shortForm(*countdown);
        return language().s(QStringLiteral("暂停"), QStringLiteral("Paused"));
    }
    // Without a next firing there is no time to count to, so timeUntil() is not asked and a
    // placeholder is shown.
    if (!m_model.nextFire().has(kind))
        return QStringLiteral("--:--");
    return ClockFormat::shortForm(m_model.timeUntil(kind));
}

// Names what the time from primaryLabel() means. Pause is tested before resting here, so a rest
// under way during a pause is labelled as paused.
QString StatusTexts::phaseLabel(ReminderKind kind) const
{
    if (!m_model.enabled(kind))
        return language().s(QStringLiteral("未开启"), QStringLiteral("Switched off"));
    if (m_model.isPaused())
        return language().s(QStringLiteral("已暂停"), QStringLiteral("Paused"));
    if (m_model.isResting(kind))
        return language().s(QStringLiteral("正在休息"), QStringLiteral("Resting"));
    // The lock is tested before quiet time, in the same order as in headerSubtitle().
    if (m_model.screenLocked())
        return language().s(QStringLiteral("锁屏后继续"), QStringLiteral("After unlock"));
    if (m_model.isQuiet(m_model.tick()))
        return language().s(QStringLiteral("免打扰中"), QStringLiteral("Do Not Disturb"));
    return language().s(QStringLiteral("距离下次"), QStringLiteral("Until next"));
}

QString StatusTexts::scheduleLine(ReminderKind kind) const
{
    const bool chinese = language().chinese();
    // The interval is in seconds and is shown in whole minutes, at least 1: 1500 gives 25, while
    // 20 gives 0.33, rounds to 0 and is raised to 1. It is the effective interval, so the line
    // follows what the model applies now.
    const qint64 minutes =
        std::max<qint64>(roundedSeconds(m_model.effectiveInterval(kind) / 60), 1);
    const QString rest = ClockFormat::words(roundedSeconds(m_model.restDuration(kind)), chinese);
    const bool eyes = kind == ReminderKind::eyes;
    QString line;
    if (chinese)
        line = QStringLiteral("每 ") + QString::number(minutes) + QStringLiteral(" 分钟") +
               middleDot + (eyes ? QStringLiteral("放松") : QStringLiteral("活动")) +
               QLatin1Char(' ') + rest;
    else
        line = QStringLiteral("Every ") + QString::number(minutes) + QStringLiteral(" min") +
               middleDot + (eyes ? QStringLiteral("rest") : QStringLiteral("move")) +
               QLatin1Char(' ') + rest;
    // The postponement count is added only while penalties are enabled and the level is at least
    // 1, so a level kept with penalties disabled does not show.
    if (m_model.penaltyEnabled() && m_model.penaltyLevel(kind) >= 1)
        line += middleDot + language().s(QStringLiteral("拖延 "), QStringLiteral("postponed ")) +
                QString::number(m_model.penaltyLevel(kind));
    return line;
}

// The line under a running rest, empty when no rest of this kind runs. The checks go from the most
// pressing fact to the general one: time is up, the end is still blocked, no more postponing,
// postponed so far, and last the plain warning.
std::optional<QString> StatusTexts::penaltyNote(ReminderKind kind) const
{
    if (!m_model.isResting(kind))
        return std::nullopt;
    // Tested before penaltyEnabled(), because a held rest has to be ended by hand whether or not
    // penalties are in use.
    if (m_model.heldRest().contains(kind) && m_model.restRemaining(kind) <= 0)
        return language().s(QStringLiteral("时间到了，自己结束"),
                            QStringLiteral("Time is up. End it yourself."));
    if (!m_model.penaltyEnabled())
        return std::nullopt;
    // Before halfway the rest can't be ended. If it can still be postponed, a short hint is
    // enough, since that way out remains.
    if (m_model.blockedBeforeHalfway(kind)) {
        if (m_model.canSnooze(kind))
            return language().s(QStringLiteral("过半才能结束"),
                                QStringLiteral("End it after halfway"));
        // Nothing can be done now: say why, and when the ring will allow the end.
        const QString halfway = ClockFormat::shortForm(m_model.restDuration(kind) / 2);
        // The time named is what the clock shows at halfway, half of the whole duration: for a
        // rest of 40 seconds the end opens with 20 left.
        return language().chinese()
                   ? QStringLiteral("这轮不能再稍后，剩 ") + halfway + QStringLiteral(" 时可以结束")
                   : QStringLiteral("This round can’t be postponed again. End it when ") + halfway +
                         QStringLiteral(" is left.");
    }
    // Reached once ending is no longer blocked, so the note speaks only of postponing.
    if (!m_model.canSnooze(kind))
        return language().s(QStringLiteral("这轮不能再稍后"),
                            QStringLiteral("This round can’t be postponed again"));
    // A level of 0 falls through to the general warning below. English needs the singular for 1:
    // "1 time", but "2 times".
    if (const int level = m_model.penaltyLevel(kind); level > 0) {
        if (language().chinese())
            return QStringLiteral("拖延 ") + QString::number(level) +
                   QStringLiteral(" 次，下次更早、休息更长");
        return QStringLiteral("Postponed ") + QString::number(level) +
               (level == 1 ? QStringLiteral(" time") : QStringLiteral(" times")) +
               QStringLiteral(". The next one comes sooner and lasts longer.");
    }
    return language().s(
        QStringLiteral("稍后或提前结束会让下次更早、休息更长"),
        QStringLiteral("Postponing or ending early makes the next one sooner and longer."));
}

QString StatusTexts::restLine(ReminderKind kind) const
{
    // The stored index may be absent or lie outside the list; both cases fall back to the first
    // prompt. With 5 prompts, 4 is used as it is, while 5 and -1 become 0.
    const auto& index = m_model.promptIndex().get(kind);
    const bool inList = index && *index >= 0 && *index < RestPrompts::count(kind);
    return RestPrompts::line(kind, language().chinese(), inList ? *index : 0);
}

QString StatusTexts::instructionLine(ReminderKind kind) const
{
    // The instruction depends on the kind alone, so it stays the same while restLine() changes
    // with the prompt index.
    if (kind == ReminderKind::eyes)
        return language().s(QStringLiteral("看向约 6 米外，让眼睛放松"),
                            QStringLiteral("Look about 6 meters away and let the eyes rest"));
    return language().s(QStringLiteral("离开椅子，站立走动一下"),
                        QStringLiteral("Leave the chair, stand, and walk"));
}
