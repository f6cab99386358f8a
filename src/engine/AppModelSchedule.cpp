/*
 * Turns clock time into events: refresh compares one reading of the clock with the stored due and
 * end times, then opens rests, finishes them or restarts countdowns. The queries below it answer
 * for m_tick, the moment of the last tick, so they agree with one another until the tick moves.
 * planTicks closes the loop by telling the timer when something next happens, and the timer calls
 * refresh again. start sets this going once.
 */
#include "engine/AerialPrefetch.h"
#include "engine/AppModel.h"
#include "engine/Clock.h"
#include "engine/Notifier.h"
#include "engine/RestPanels.h"

#include <QThread>

#include <algorithm>

void AppModel::start()
{
    if (m_started)
        return;
    // Set before watchActivity, since armIdleWatch does nothing until the model has started.
    m_started = true;
    m_notifier->prepare();
    requestNotifications();
    refreshSystemStatus();
    observeSystem();
    watchActivity();
    // Until the timer exists planTicks returns at once; the refresh below makes the first plan.
    m_timer = std::make_unique<TickTimer>(*m_clock, [this] {
        Q_ASSERT(QThread::currentThread() == thread());
        refresh();
    });
    m_timer->start();
    refresh();
    // The prefix is seven characters long, so aerial:abc prefetches abc.
    if (m_settings.wallpaperKey.startsWith(QLatin1String("aerial:")))
        m_aerials->prefetch(m_settings.wallpaperKey.mid(7));
}

void AppModel::refresh()
{
    const double now = m_clock->now();
    // Taken before anything moves, so that a difference later shows the panels need a sync.
    const unsigned before = m_schedule.openRests();
    setTick(now);
    bool changed = false;

    // Once a pause has run out, the same pass goes on to the checks below, so a reminder already
    // due need not wait for another tick.
    if (m_schedule.pauseUntil && now >= *m_schedule.pauseUntil) {
        m_schedule.pauseUntil.reset();
        m_schedule.thaw(now);
        changed = true;
    } else if (isPaused()) {
        if (m_schedule.openRests() != before || m_panels->shown())
            m_panels->sync(*this);
        planTicks(now);
        return;
    }

    // The clock may have been set back since the last tick.
    for (ReminderKind kind : allKinds)
        changed = cutTooFarAhead(kind, now) || changed;

    // Behind a locked screen open rests are frozen and the loop below is skipped, so no rest opens
    // or completes here.
    if (m_screenLocked) {
        if (!m_schedule.restEnds.empty()) {
            m_schedule.freezeOpenRests(now, m_schedule.lockFrozenRest);
            changed = true;
        }
        if (changed) {
            persist();
            emit stateChanged();
        }
        m_panels->hide();
        planTicks(now);
        return;
    }

    for (ReminderKind kind : allKinds) {
        if (!enabled(kind))
            continue;
        if (const auto& end = m_schedule.restEnds.get(kind)) {
            // A held rest is not finished here; it stays open at zero.
            if (now >= *end && !m_schedule.heldRest.contains(kind))
                finishRest(kind, true);
            continue;
        }
        // Quiet hours leave a due time where it is, to be judged by its lateness when they end. No
        // first countdown starts in them either.
        if (isQuiet(now))
            continue;
        if (const auto& due = m_schedule.nextFire.get(kind)) {
            if (now >= *due) {
                // Missed by at most one plain interval: catch up once; later than that: start
                // over. A rest that waited opens however late.
                const bool waited = m_waitingSince.has(kind);
                // With a 20 minute interval, 15 minutes late opens the rest, while 25 minutes late
                // sets the next one 20 minutes from now.
                if (!waited && now - *due > interval(kind)) {
                    m_schedule.nextFire.set(kind, now + interval(kind));
                    changed = true;
                } else if (!holdForWait(kind, now)) {
                    // beginRest saves and signals by itself, so changed is left alone.
                    beginRest(kind, false, false);
                } else if (!waited) {
                    changed = true;
                }
            }
            continue;
        }
        // A kind with frozen time is suspended, not unscheduled, so it gets no fresh countdown.
        if (m_schedule.frozenCountdown.has(kind) || m_schedule.frozenRest.has(kind) ||
            m_schedule.lockFrozenRest.has(kind))
            continue;
        m_schedule.nextFire.set(kind, now + interval(kind));
        changed = true;
    }

    if (changed) {
        persist();
        emit stateChanged();
    }
    // Windows up with no rest showing would cover the screens with nothing to end them.
    if (isResting(ReminderKind::eyes) || isResting(ReminderKind::stand) ||
        m_schedule.openRests() != before || m_panels->shown())
        m_panels->sync(*this);
    planTicks(now);
}

void AppModel::scheduleNext(ReminderKind kind, double seconds)
{
    m_schedule.scheduleNext(kind, m_clock->now(), seconds, isPaused());
}

bool AppModel::isResting(ReminderKind kind) const
{
    // Answers for the last tick, which is why finishRest moves the tick before it judges a press.
    return m_schedule.showing(kind, m_tick);
}

double AppModel::timeUntil(ReminderKind kind) const
{
    return m_schedule.timeUntil(kind, m_tick);
}

double AppModel::restRemaining(ReminderKind kind) const
{
    return m_schedule.restRemaining(kind, m_tick);
}

QString AppModel::restSignature() const
{
    return m_schedule.restSignature();
}

std::optional<ReminderKind> AppModel::restingPriority() const
{
    std::optional<ReminderKind> best;
    for (ReminderKind kind : allKinds) {
        // The comparison is strict, so on a tie the kind that comes earlier in allKinds wins.
        if (isResting(kind) && (!best || restRemaining(kind) < restRemaining(*best)))
            best = kind;
    }
    return best;
}

std::optional<ReminderKind> AppModel::upcomingPriority() const
{
    const bool paused = isPaused();
    std::optional<ReminderKind> best;
    double bestTime = 0;
    for (ReminderKind kind : allKinds) {
        if (!enabled(kind) || isResting(kind))
            continue;
        const auto& frozen = m_schedule.frozenCountdown.get(kind);
        const auto& due = m_schedule.nextFire.get(kind);
        // While paused the frozen seconds count; otherwise it is the distance to the due time,
        // with an overdue one taken as 0.
        double time;
        if (paused && frozen)
            time = *frozen;
        else if (due)
            time = std::max(*due - m_tick, 0.0);
        else
            continue;
        if (!best || time < bestTime) {
            best = kind;
            bestTime = time;
        }
    }
    return best;
}

void AppModel::setTick(double now)
{
    if (m_tick == now)
        return;
    m_tick = now;
    emit tickChanged();
}

// Tells the timer which countdown is in view and when the next rest ends or falls due.
void AppModel::planTicks(double now)
{
    if (!m_timer)
        return;
    std::optional<double> anchor;
    // The end of a pause must wake the timer although no countdown runs until then.
    std::optional<double> due = m_schedule.pauseUntil;
    const bool running = !isPaused() && !m_screenLocked;
    // A held rest counts down like any other until its end, then stays at zero.
    if (const auto resting = restingPriority();
        resting &&
        (!m_schedule.heldRest.contains(*resting) || *m_schedule.restEnds.get(*resting) > now))
        anchor = m_schedule.restEnds.get(*resting);
    else if (const auto upcoming = upcomingPriority(); !resting && upcoming && running)
        anchor = m_schedule.nextFire.get(*upcoming);
    if (running) {
        for (ReminderKind kind : allKinds) {
            // A held rest needs no wake-up at its end, since refresh will not close it.
            std::optional<double> next =
                m_schedule.heldRest.contains(kind) ? std::nullopt : m_schedule.restEnds.get(kind);
            if (!next && enabled(kind))
                next = m_schedule.nextFire.get(kind);
            // A waiting rest's due time has passed and would be dropped below. Waiting since
            // 10:00, it needs a wake-up at 11:00 instead.
            if (const auto& since = m_waitingSince.get(kind);
                since && !m_schedule.restEnds.has(kind))
                next = *since + longestWait;
            // Only future moments count and the earliest wins: with 40 and 90 seconds to go, due
            // is 40 seconds away.
            if (next && *next > now && (!due || *next < *due))
                due = next;
        }
    }
    m_timer->plan(now, anchor, due);
}
