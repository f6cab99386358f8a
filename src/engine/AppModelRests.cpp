/*
 * Opens, finishes, postpones and resets rests, and keeps the penalty level, postponement count and
 * prompt that go with them. The three ways out of a rest share one path: adjust the penalty, close
 * the rest, schedule the next reminder, then settle. That order matters, because the next
 * countdown is worked out from the penalty level just written. Opening a rest goes through
 * beginRest, whether the schedule or the user asked for it.
 */
#include "engine/AppModel.h"
#include "engine/Clock.h"
#include "engine/PenaltyRules.h"
#include "engine/RestLog.h"
#include "engine/RestPanels.h"
#include "engine/RestPrompts.h"
#include "engine/RestSound.h"

#include <algorithm>
#include <utility>

namespace {
// Shown seconds are whole ones rounded down, so the countdown reads 0:00 for the last second; a
// press while it does completes the rest.
constexpr double lastShownSecond = 1;
} // namespace

double AppModel::effectiveInterval(ReminderKind kind) const
{
    // With penalties off the stored level has no effect.
    return m_settings.penaltyEnabled ? PenaltyRules::countdown(interval(kind), penaltyLevel(kind))
                                     : interval(kind);
}

// A penalised rest lasts at most as long as the longest rest the kind allows.
double AppModel::restDuration(ReminderKind kind) const
{
    const double seconds = restSeconds(kind);
    return m_settings.penaltyEnabled
               ? PenaltyRules::restLength(seconds, penaltyLevel(kind),
                                          SettingFacts::of(kind).restSeconds.maximum)
               : seconds;
}

bool AppModel::canSnooze(ReminderKind kind) const
{
    return !m_settings.penaltyEnabled || PenaltyRules::canPostpone(snoozeCount(kind));
}

bool AppModel::blockedBeforeHalfway(ReminderKind kind) const
{
    // The full length is worked out from the current penalty level, not remembered from the
    // opening.
    return isResting(kind) && m_settings.penaltyEnabled &&
           PenaltyRules::beforeHalfway(restDuration(kind), restRemaining(kind));
}

void AppModel::beginRest(ReminderKind kind, bool userInitiated, bool holdsOpen)
{
    if (!enabled(kind) || isPaused())
        return;
    const double now = m_clock->now();
    // These checks stop only automatic rests; one the user asks for opens in quiet hours too.
    if (!userInitiated && (m_screenLocked || isQuiet(now) || m_schedule.restEnds.has(kind)))
        return;
    rotatePrompt(kind);
    m_waitingSince.remove(kind);
    m_schedule.openRest(kind, now + restDuration(kind), holdsOpen);
    m_restLog->opened(kind, now, restDuration(kind), userInitiated);
    // planTicks finds a showing rest through m_tick, so the tick moves to the opening moment
    // first.
    setTick(now);
    if (!userInitiated) {
        notify(kind);
        if (m_settings.soundEnabled)
            m_sound->playGlass();
    }
    persist();
    m_panels->sync(*this);
    emit stateChanged();
    planTicks(now);
}

void AppModel::beginQuickRest()
{
    const ReminderKind kind =
        enabled(ReminderKind::eyes) ? ReminderKind::eyes : ReminderKind::stand;
    // With eyes on but already resting nothing opens; stand is not tried instead.
    if (enabled(kind) && !isResting(kind))
        beginRest(kind, true, true);
}

void AppModel::finishRest(ReminderKind kind, bool completed)
{
    // A press is judged at the moment it is made, not at the last tick.
    setTick(m_clock->now());
    // With 0.6 seconds left a press counts as completed; with exactly 1 second left it does not.
    const bool done =
        completed || (m_schedule.restEnds.has(kind) && restRemaining(kind) < lastShownSecond);
    // Read now, because closeRest clears the rest.
    const bool pastHeldEnd = m_schedule.heldRest.contains(kind) && restRemaining(kind) <= 0;
    if (m_settings.penaltyEnabled) {
        if (done) {
            setPenaltyLevel(kind, 0);
        } else {
            // Tested before recordDodge: restDuration depends on the level, so raising it first
            // could move the halfway point.
            if (blockedBeforeHalfway(kind))
                return;
            recordDodge(kind);
        }
        setSnoozeCount(kind, 0);
    }
    closeRest(kind, !done         ? RestEnding::endedEarly
                    : pastHeldEnd ? RestEnding::heldPastEnd
                                  : RestEnding::completed);
    // Runs after the level has changed, so the new countdown carries the new penalty.
    scheduleNext(kind, effectiveInterval(kind));
    settle(m_clock->now(), kind);
}

void AppModel::snooze(ReminderKind kind, int minutes)
{
    if (!isResting(kind))
        return;
    if (m_settings.penaltyEnabled) {
        if (!canSnooze(kind))
            return;
        // The count grows over successive postponements, and canSnooze tests it before each one.
        setSnoozeCount(kind, snoozeCount(kind) + 1);
        recordDodge(kind);
    }
    // Zero or negative minutes become 1, so the reminder is at least 60 seconds away.
    closeRest(kind, RestEnding::postponed, std::max(minutes, 1));
    // The reminder comes back after exactly the chosen minutes, whatever the penalty level.
    scheduleNext(kind, std::max(minutes, 1) * 60.0);
    settle(m_clock->now(), kind);
}

void AppModel::reset(ReminderKind kind)
{
    // Taken before closeRest ends the rest. With none showing, a reset restarts the countdown and
    // adds no penalty.
    const bool wasResting = isResting(kind);
    closeRest(kind, RestEnding::reset);
    setSnoozeCount(kind, 0);
    if (m_settings.penaltyEnabled && wasResting)
        recordDodge(kind);
    scheduleNext(kind, effectiveInterval(kind));
    settle(m_clock->now(), kind);
}

void AppModel::settle(double now, std::optional<ReminderKind> withdrawn)
{
    // Comes first, because isPaused, isResting and the planning below read m_tick.
    setTick(now);
    if (withdrawn)
        withdraw(*withdrawn);
    persist();
    m_panels->sync(*this);
    emit stateChanged();
    planTicks(now);
}

void AppModel::closeRest(ReminderKind kind, RestEnding ending, int postponedMinutes)
{
    const double now = m_clock->now();
    // The time left must be read before clearRest; with no open rest nothing is logged.
    if (const auto left = m_schedule.restLeft(kind, now))
        m_restLog->closed(kind, now, *left, ending, postponedMinutes);
    m_schedule.clearRest(kind);
}

void AppModel::recordDodge(ReminderKind kind)
{
    setPenaltyLevel(kind, PenaltyRules::afterDodge(penaltyLevel(kind)));
}

void AppModel::rotatePrompt(ReminderKind kind)
{
    const auto& index = m_promptIndex.get(kind);
    // The first prompt is number 0, and the one after the last is 0 again.
    setRestPrompt(kind, index ? (*index + 1) % RestPrompts::count(kind) : 0);
}

void AppModel::restorePrompt(ReminderKind kind, qint64 index)
{
    const qint64 count = RestPrompts::count(kind);
    // A remainder can be negative in C++: with 5 prompts, index -1 gives -1, adding 5 makes 4, and
    // 4 stays 4.
    setRestPrompt(kind, int(((index % count) + count) % count));
}

void AppModel::setRestPrompt(ReminderKind kind, int index)
{
    // The index is kept even when the text is unchanged; only a new text is signalled.
    m_promptIndex.set(kind, index);
    Reminder& changed = reminder(kind);
    const QString line = RestPrompts::line(kind, m_language.chinese(), index);
    if (changed.m_restPrompt == line)
        return;
    changed.m_restPrompt = line;
    emit changed.restPromptChanged();
}

void AppModel::setPenaltyLevel(ReminderKind kind, int level)
{
    Reminder& changed = reminder(kind);
    // The field already holds the new level when the signal fires, so listeners read the current
    // value.
    if (std::exchange(changed.m_penaltyLevel, level) != level)
        emit changed.penaltyLevelChanged();
}

void AppModel::setSnoozeCount(ReminderKind kind, int count)
{
    Reminder& changed = reminder(kind);
    if (std::exchange(changed.m_snoozeCount, count) != count)
        emit changed.snoozeCountChanged();
}
