#include "engine/AppModel.h"
#include "engine/Clock.h"
#include "engine/RestPanels.h"
#include "engine/RestPrompts.h"
#include "engine/RestSound.h"

#include <algorithm>

namespace {

constexpr int highestPenaltyLevel = 4;
constexpr double countdownCutPerLevel = 0.2;
constexpr double shortestPenalisedCountdown = 60;
constexpr double restLengtheningPerLevel = 0.5;
constexpr int postponementsAllowed = 2;
// Lets the halfway mark count a little early.
constexpr double slack = 0.2;
// Shown seconds are whole ones rounded down, so the countdown reads 0:00 for the last second; a
// press while it does completes the rest.
constexpr double lastShownSecond = 1;
// Stored times are seconds since 1970, so sums carry rounding of a few tenths of a microsecond;
// a boundary is judged as if it were met exactly.
constexpr double rounding = 1e-6;

double longestPenalisedRest(ReminderKind kind)
{
    return kind == ReminderKind::eyes ? 300 : 900;
}

} // namespace

double AppModel::effectiveInterval(ReminderKind kind) const
{
    const double plain = interval(kind);
    if (!m_penaltyEnabled)
        return plain;
    const int level = std::min(penaltyLevel(kind), highestPenaltyLevel);
    return std::max(plain * (1 - countdownCutPerLevel * level), shortestPenalisedCountdown);
}

double AppModel::restDuration(ReminderKind kind) const
{
    const double seconds = restSeconds(kind);
    if (!m_penaltyEnabled)
        return seconds;
    const int level = std::min(penaltyLevel(kind), highestPenaltyLevel);
    return std::min(seconds * (1 + restLengtheningPerLevel * level), longestPenalisedRest(kind));
}

bool AppModel::canSnooze(ReminderKind kind) const
{
    return !m_penaltyEnabled || snoozeCount(kind) < postponementsAllowed;
}

bool AppModel::blockedBeforeHalfway(ReminderKind kind) const
{
    if (!isResting(kind) || !m_penaltyEnabled)
        return false;
    const double length = restDuration(kind);
    const double elapsed = length - restRemaining(kind);
    return length > 0 && length * 0.5 > elapsed + slack + rounding;
}

void AppModel::beginRest(ReminderKind kind, bool userInitiated, bool holdsOpen)
{
    if (!enabled(kind) || isPaused())
        return;
    const double now = m_clock->now();
    if (!userInitiated && (m_screenLocked || isQuiet(now) || m_restEnds.has(kind)))
        return;
    rotatePrompt(kind);
    m_restEnds.set(kind, now + restDuration(kind));
    m_nextFire.remove(kind);
    m_frozenCountdown.remove(kind);
    m_frozenRest.remove(kind);
    m_lockFrozenRest.remove(kind);
    if (holdsOpen)
        m_heldRest.insert(kind);
    else
        m_heldRest.remove(kind);
    setTick(now);
    if (!userInitiated) {
        notify(kind);
        if (m_soundEnabled)
            m_sound->playGlass();
    }
    persist();
    m_panels->sync(*this);
    emit stateChanged();
    planTicks(now);
}

void AppModel::beginQuickRest()
{
    const ReminderKind kind = m_eyesEnabled ? ReminderKind::eyes : ReminderKind::stand;
    if (enabled(kind) && !isResting(kind))
        beginRest(kind, true, true);
}

void AppModel::finishRest(ReminderKind kind, bool completed)
{
    // A press is judged at the moment it is made, not at the last tick.
    setTick(m_clock->now());
    const bool done = completed || (m_restEnds.has(kind) && restRemaining(kind) < lastShownSecond);
    if (m_penaltyEnabled) {
        if (done) {
            setPenaltyLevel(kind, 0);
        } else {
            if (blockedBeforeHalfway(kind))
                return;
            recordDodge(kind);
        }
        setSnoozeCount(kind, 0);
    }
    clearRest(kind);
    scheduleNext(kind, effectiveInterval(kind));
    settle(m_clock->now(), kind);
}

void AppModel::snooze(ReminderKind kind, int minutes)
{
    if (!isResting(kind))
        return;
    if (m_penaltyEnabled) {
        if (!canSnooze(kind))
            return;
        setSnoozeCount(kind, snoozeCount(kind) + 1);
        recordDodge(kind);
    }
    clearRest(kind);
    // The reminder comes back after exactly the chosen minutes, whatever the penalty level.
    scheduleNext(kind, std::max(minutes, 1) * 60.0);
    settle(m_clock->now(), kind);
}

void AppModel::reset(ReminderKind kind)
{
    const bool wasResting = isResting(kind);
    clearRest(kind);
    setSnoozeCount(kind, 0);
    if (m_penaltyEnabled && wasResting)
        recordDodge(kind);
    scheduleNext(kind, effectiveInterval(kind));
    settle(m_clock->now(), kind);
}

void AppModel::settle(double now, std::optional<ReminderKind> withdrawn)
{
    setTick(now);
    if (withdrawn)
        withdraw(*withdrawn);
    persist();
    m_panels->sync(*this);
    emit stateChanged();
    planTicks(now);
}

void AppModel::clearRest(ReminderKind kind)
{
    m_restEnds.remove(kind);
    m_heldRest.remove(kind);
    m_frozenRest.remove(kind);
    m_lockFrozenRest.remove(kind);
}

void AppModel::recordDodge(ReminderKind kind)
{
    setPenaltyLevel(kind, std::min(penaltyLevel(kind) + 1, highestPenaltyLevel));
}

void AppModel::rotatePrompt(ReminderKind kind)
{
    const auto& index = m_promptIndex.get(kind);
    setRestPrompt(kind, index ? (*index + 1) % RestPrompts::count(kind) : 0);
}

void AppModel::restorePrompt(ReminderKind kind, qint64 index)
{
    const qint64 count = RestPrompts::count(kind);
    setRestPrompt(kind, int(((index % count) + count) % count));
}

void AppModel::setRestPrompt(ReminderKind kind, int index)
{
    m_promptIndex.set(kind, index);
    const QString line = RestPrompts::line(kind, m_language.chinese(), index);
    if (m_restPrompt.get(kind) == line)
        return;
    m_restPrompt.set(kind, line);
    emit restPromptChanged();
}

void AppModel::setPenaltyLevel(ReminderKind kind, int level)
{
    if (m_penaltyLevel.get(kind) == level)
        return;
    m_penaltyLevel.set(kind, level);
    emit penaltyLevelChanged();
}

void AppModel::setSnoozeCount(ReminderKind kind, int count)
{
    if (m_snoozeCount.get(kind) == count)
        return;
    m_snoozeCount.set(kind, count);
    emit snoozeCountChanged();
}
