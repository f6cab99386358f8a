/*
 * Derives the status texts, the menu symbol and the spoken label from the model's current state,
 * without changing it. Most methods test the states in a fixed order and return at the first
 * match, so the order of the checks decides what is shown when several states hold at once.
 * Countdown values come from one shared method, which uses the frozen value during a pause and the
 * current tick otherwise. The language object picks the Chinese or English wording, and
 * ClockFormat turns seconds into text.
 */
#include "engine/AppModel.h"
#include "engine/ClockFormat.h"
#include "engine/RestPrompts.h"
#include "status/DisplayNames.h"

#include <QDateTime>

#include <cmath>

namespace {

const QString middleDot = QStringLiteral(" · ");

// Rounds to the nearest whole number, halves away from zero: 20.5 gives 21. The upper cap keeps a
// huge or infinite value within what llround can return.
qint64 roundedSeconds(double seconds)
{
    return std::llround(std::min(seconds, 1e12));
}

// Spoken durations: cut toward zero, never negative.
qint64 spokenSeconds(double seconds)
{
    // NaN fails the comparison and also gives 0. 59.9 gives 59, so the spoken time is never longer
    // than what is left.
    return seconds > 0 ? qint64(std::min(seconds, 1e12)) : 0;
}

} // namespace

// Takes seconds since the epoch and shows local time on a 24-hour clock. Flooring to milliseconds
// never moves a time into the next minute: 59.9996 s becomes 59999 ms and stays in its minute.
QString AppModel::hourMinute(double at)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(at * 1000)))
        .toString(QStringLiteral("HH:mm"));
}

bool AppModel::bothOff() const
{
    return !m_eyesEnabled && !m_standEnabled;
}

// Seconds until the reminder is due. With a due time of 1500 and a tick of 1440 the result is 60;
// an overdue reminder gives 0. A reminder without a due time gives 0 too, so a caller that must
// tell the two apart has to check m_nextFire itself.
double AppModel::timeUntil(ReminderKind kind) const
{
    // A frozen value counts only while the pause lasts; one left over afterwards is ignored in
    // favour of the due time.
    if (const auto& frozen = m_frozenCountdown.get(kind); frozen && isPaused())
        return *frozen;
    if (const auto& due = m_nextFire.get(kind))
        return std::max(*due - m_tick, 0.0);
    return 0;
}

QString AppModel::headerSubtitle() const
{
    // Reading m_pauseUntil relies on isPaused() being true only while it holds a value.
    if (isPaused())
        return m_language.s(QStringLiteral("暂停到 "), QStringLiteral("Paused until ")) +
               hourMinute(*m_pauseUntil);
    if (bothOff())
        return m_language.s(QStringLiteral("两个提醒都关着"),
                            QStringLiteral("Both reminders are off"));
    // The lock is tested before quiet time, so a screen locked during Do Not Disturb shows the
    // lock text.
    if (m_screenLocked)
        return m_language.s(QStringLiteral("锁屏时先不弹出"),
                            QStringLiteral("Waiting while the screen is locked"));
    if (isQuiet(m_tick))
        return m_language.s(QStringLiteral("免打扰中，到点不弹出"),
                            QStringLiteral("Do Not Disturb. Nothing pops up"));
    return m_language.s(QStringLiteral("到点会弹出休息卡片"),
                        QStringLiteral("A rest card appears when it’s time"));
}

// Off wins over paused, paused over a running rest, and a rest over the next reminder.
QString AppModel::menuSymbol() const
{
    if (bothOff())
        return QStringLiteral("eye.slash");
    if (isPaused())
        return QStringLiteral("pause.fill");
    if (const auto resting = restingPriority())
        return *resting == ReminderKind::eyes ? QStringLiteral("eye.fill")
                                              : QStringLiteral("figure.walk");
    // An empty optional never equals stand, so with nothing upcoming the symbol falls back to the
    // eye.
    return upcomingPriority() == ReminderKind::stand ? QStringLiteral("figure.walk")
                                                     : QStringLiteral("eye");
}

QString AppModel::menuTitle() const
{
    const bool chinese = m_language.chinese();
    if (!bothOff() && !isPaused()) {
        // A running rest replaces the countdown to the next reminder. The flag passed to
        // ClockFormat tells the two apart: true for a rest, false for a countdown.
        if (const auto resting = restingPriority())
            return ClockFormat::menu(restRemaining(*resting), true, chinese);
        if (const auto upcoming = upcomingPriority())
            return ClockFormat::menu(timeUntil(*upcoming), false, chinese);
        return {};
    }
    if (isPaused())
        return m_language.s(QStringLiteral("暂停"), QStringLiteral("Paused"));
    return {};
}

// Follows the same order as menuSymbol(), so the spoken label and the symbol describe the same
// state. With nothing resting or upcoming only the app's name is left.
QString AppModel::menuAccessibilityLabel() const
{
    const bool chinese = m_language.chinese();
    if (bothOff())
        return m_language.s(QStringLiteral("岚舟，提醒已关闭"),
                            QStringLiteral("Kovani, reminders off"));
    if (isPaused())
        return m_language.s(QStringLiteral("岚舟已暂停"), QStringLiteral("Kovani is paused"));
    if (const auto resting = restingPriority()) {
        const QString name = title(*resting, m_language);
        const QString left = ClockFormat::words(spokenSeconds(restRemaining(*resting)), chinese);
        // The sentences are built separately because the word order differs: Chinese names the
        // rest before the time left, English gives the time first.
        if (chinese)
            return QStringLiteral("岚舟，") + name + QStringLiteral("还剩 ") + left;
        return QStringLiteral("Kovani, ") + left + QStringLiteral(" left in ") + name;
    }
    if (const auto upcoming = upcomingPriority()) {
        const QString name = title(*upcoming, m_language);
        const QString until = ClockFormat::words(spokenSeconds(timeUntil(*upcoming)), chinese);
        if (chinese)
            return QStringLiteral("岚舟，距离") + name + QLatin1Char(' ') + until;
        return QStringLiteral("Kovani, ") + name + QStringLiteral(" in ") + until;
    }
    return m_language.s(QStringLiteral("岚舟"), QStringLiteral("Kovani"));
}

QString AppModel::primaryLabel(ReminderKind kind) const
{
    if (!enabled(kind))
        return m_language.s(QStringLiteral("已关闭"), QStringLiteral("Off"));
    if (isResting(kind))
        return ClockFormat::shortForm(restRemaining(kind));
    // A rest stopped by the pause comes before a stopped countdown. With neither saved there is no
    // time to show, so the word stands in.
    if (isPaused()) {
        if (const auto& rest = m_frozenRest.get(kind))
            return ClockFormat::shortForm(*rest);
        if (const auto& countdown = m_frozenCountdown.get(kind))
            return ClockFormat::shortForm(*countdown);
        return m_language.s(QStringLiteral("暂停"), QStringLiteral("Paused"));
    }
    // Without this check timeUntil() would return 0 and the label would look like a reminder due
    // right now.
    if (!m_nextFire.has(kind))
        return QStringLiteral("--:--");
    return ClockFormat::shortForm(timeUntil(kind));
}

// The caption for the time in primaryLabel(). A locked screen is tested before quiet time, as in
// headerSubtitle().
QString AppModel::phaseLabel(ReminderKind kind) const
{
    if (!enabled(kind))
        return m_language.s(QStringLiteral("未开启"), QStringLiteral("Off"));
    if (isPaused())
        return m_language.s(QStringLiteral("已暂停"), QStringLiteral("Paused"));
    if (isResting(kind))
        return m_language.s(QStringLiteral("正在休息"), QStringLiteral("Resting"));
    if (m_screenLocked)
        return m_language.s(QStringLiteral("锁屏后继续"), QStringLiteral("After unlock"));
    if (isQuiet(m_tick))
        return m_language.s(QStringLiteral("免打扰中"), QStringLiteral("Do Not Disturb"));
    return m_language.s(QStringLiteral("距离下次"), QStringLiteral("Until next"));
}

QString AppModel::scheduleLine(ReminderKind kind) const
{
    const bool chinese = m_language.chinese();
    // Seconds to whole minutes, at least 1: 1230 s is 20.5 and shows as 21, while 20 s would round
    // to 0 and shows as 1.
    const qint64 minutes = std::max<qint64>(roundedSeconds(effectiveInterval(kind) / 60), 1);
    const QString rest = ClockFormat::words(roundedSeconds(restDuration(kind)), chinese);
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
    // The count is added only while penalties are on, so a level still held after switching them
    // off stays hidden.
    if (m_penaltyEnabled && penaltyLevel(kind) >= 1)
        line += middleDot + m_language.s(QStringLiteral("拖延 "), QStringLiteral("postponed ")) +
                QString::number(penaltyLevel(kind));
    return line;
}

// The note for a rest in progress; none outside a rest. The checks run from the most pressing
// limit to the general hint.
std::optional<QString> AppModel::penaltyNote(ReminderKind kind) const
{
    if (!isResting(kind))
        return std::nullopt;
    // Tested before the penalty switch, because a held rest waits to be ended by hand even with
    // penalties off.
    if (m_heldRest.contains(kind) && restRemaining(kind) <= 0)
        return m_language.s(QStringLiteral("时间到了，自己结束"),
                            QStringLiteral("Time is up. End it yourself."));
    if (!m_penaltyEnabled)
        return std::nullopt;
    if (blockedBeforeHalfway(kind))
        return m_language.s(QStringLiteral("过半才能结束"), QStringLiteral("End it after halfway"));
    if (!canSnooze(kind))
        return m_language.s(QStringLiteral("这轮不能再稍后"),
                            QStringLiteral("This round can’t be postponed again"));
    if (const int level = penaltyLevel(kind); level > 0) {
        if (m_language.chinese())
            return QStringLiteral("拖延 ") + QString::number(level) +
                   QStringLiteral(" 次，下次更早、休息更长");
        return QStringLiteral("Postponed ") + QString::number(level) +
               (level == 1 ? QStringLiteral(" time") : QStringLiteral(" times")) +
               QStringLiteral(". The next one comes sooner and lasts longer.");
    }
    // Reached at level 0: nothing has been postponed yet, so the note tells what postponing would
    // cost.
    return m_language.s(
        QStringLiteral("稍后或提前结束会让下次更早、休息更长"),
        QStringLiteral("Postponing or ending early makes the next one sooner and longer."));
}

QString AppModel::restLine(ReminderKind kind) const
{
    const auto& index = m_promptIndex.get(kind);
    const bool inList = index && *index >= 0 && *index < RestPrompts::count(kind);
    return RestPrompts::line(kind, m_language.chinese(), inList ? *index : 0);
}

QString AppModel::instructionLine(ReminderKind kind) const
{
    if (kind == ReminderKind::eyes)
        return m_language.s(QStringLiteral("看向约 6 米外，让眼睛放松"),
                            QStringLiteral("Look about 6 meters away and let the eyes rest"));
    return m_language.s(QStringLiteral("离开椅子，站立走动一下"),
                        QStringLiteral("Leave the chair, stand, and walk"));
}
