#include "engine/AppModel.h"
#include "engine/Clock.h"

#include <algorithm>

void AppModel::setAwayCountsAsRest(bool on)
{
    if (std::exchange(m_settings.awayCountsAsRest, on) == on)
        return;
    emit awayCountsAsRestChanged();
    if (m_suppressPersist)
        return;
    armIdleWatch();
    persist();
}

void AppModel::setWaitsDuring(WaitReason reason, bool on)
{
    if (std::exchange(m_settings.waitDuring[waitIndex(reason)], on) == on)
        return;
    emit waitDuringChanged();
    if (m_suppressPersist)
        return;
    persist();
    // A rest that waited for this alone opens now.
    if (m_started)
        refresh();
}

std::optional<WaitReason> AppModel::waitingFor() const
{
    return m_waitingSince.empty() ? std::nullopt : activeWait();
}

std::optional<WaitReason> AppModel::activeWait() const
{
    for (WaitReason reason : allWaitReasons) {
        if (waitsDuring(reason) && m_waits[waitIndex(reason)]->isActive())
            return reason;
    }
    return std::nullopt;
}

bool AppModel::holdForWait(ReminderKind kind, double now)
{
    if (!activeWait()) {
        m_waitingSince.remove(kind);
        return false;
    }
    if (!m_waitingSince.has(kind))
        m_waitingSince.set(kind, now);
    // A wait never skips a rest: after the longest wait it opens anyway.
    if (now - *m_waitingSince.get(kind) < longestWait)
        return true;
    m_waitingSince.remove(kind);
    return false;
}

void AppModel::watchActivity()
{
    connect(m_idleWatch, &IdleWatch::idleStarted, this, &AppModel::awayStarted);
    connect(m_idleWatch, &IdleWatch::idleEnded, this, &AppModel::awayEnded);
    connect(m_idleWatch, &IdleWatch::availabilityChanged, this, &AppModel::activityWatchesChanged);
    for (WaitCondition* wait : m_waits) {
        if (wait == &m_neverWaits)
            continue;
        connect(wait, &WaitCondition::activeChanged, this, [this] {
            // The reason shown may change while the rest keeps waiting.
            if (!m_waitingSince.empty())
                emit stateChanged();
            refresh();
        });
        connect(wait, &WaitCondition::availabilityChanged, this, &AppModel::activityWatchesChanged);
    }
    connect(this, &AppModel::stateChanged, this, &AppModel::followCountdowns);
    followCountdowns();
    armIdleWatch();
}

// One alarm serves both kinds: it fires at the shorter rest, and the end of the spell is judged
// against each kind's own length.
void AppModel::armIdleWatch()
{
    if (!m_settings.awayCountsAsRest || !m_started)
        return;
    int shortest = 0;
    for (ReminderKind kind : allKinds) {
        if (enabled(kind) && (shortest == 0 || restSeconds(kind) < shortest))
            shortest = restSeconds(kind);
    }
    if (shortest > 0)
        m_idleWatch->setThreshold(std::chrono::seconds(shortest));
}

bool AppModel::countdownRuns(ReminderKind kind) const
{
    return enabled(kind) && m_schedule.nextFire.has(kind) && !m_schedule.restEnds.has(kind) &&
           !m_waitingSince.has(kind) && !isPaused();
}

void AppModel::followCountdowns()
{
    const double now = m_clock->now();
    for (ReminderKind kind : allKinds) {
        if (!countdownRuns(kind))
            m_countdownFrom.remove(kind);
        else if (!m_countdownFrom.has(kind))
            m_countdownFrom.set(kind, now);
        if (const auto& due = m_schedule.nextFire.get(kind); !due || *due > now)
            m_waitingSince.remove(kind);
    }
}

void AppModel::awayStarted(std::chrono::seconds awaySoFar)
{
    if (m_settings.awayCountsAsRest)
        m_awaySince = m_clock->now() - double(awaySoFar.count());
}

// A countdown that ran through a spell away as long as its rest starts over as after a completed
// rest. An open rest sat out while away has already completed by its own end.
void AppModel::awayEnded()
{
    const auto since = std::exchange(m_awaySince, std::nullopt);
    if (!since || !m_settings.awayCountsAsRest)
        return;
    const double now = m_clock->now();
    bool restarted = false;
    for (ReminderKind kind : allKinds) {
        if (!countdownRuns(kind))
            continue;
        const double from = std::max(*since, m_countdownFrom.valueOr(kind, *since));
        if (isQuiet(from) || isQuiet(now) || now - from < restDuration(kind))
            continue;
        if (m_settings.penaltyEnabled) {
            setPenaltyLevel(kind, 0);
            setSnoozeCount(kind, 0);
        }
        scheduleNext(kind, effectiveInterval(kind));
        m_countdownFrom.set(kind, now);
        restarted = true;
    }
    if (restarted)
        settle(now, std::nullopt);
}
