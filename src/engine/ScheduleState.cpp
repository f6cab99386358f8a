/*
 * Moves each reminder between countdown, open rest and frozen states by setting the kind in one
 * map and removing it from others. Running states are stored as absolute times and frozen ones as
 * seconds left, so freezing subtracts now and resuming adds it back. No method reads a clock: the
 * caller passes the time.
 */
#include "engine/ScheduleState.h"

#include <QStringList>

#include <algorithm>

bool ScheduleState::showing(ReminderKind kind, double at) const
{
    const auto& end = restEnds.get(kind);
    return end && (heldRest.contains(kind) || *end > at);
}

double ScheduleState::restRemaining(ReminderKind kind, double at) const
{
    const auto& end = restEnds.get(kind);
    return end ? std::max(*end - at, 0.0) : 0.0;
}

double ScheduleState::timeUntil(ReminderKind kind, double at) const
{
    // The frozen value counts only while the pause lasts. After its end, a countdown not yet
    // thawed reads as 0, because pause removed its nextFire.
    if (const auto& frozen = frozenCountdown.get(kind); frozen && paused(at))
        return *frozen;
    if (const auto& due = nextFire.get(kind))
        return std::max(*due - at, 0.0);
    return 0;
}

unsigned ScheduleState::openRests() const
{
    return (restEnds.has(ReminderKind::eyes) ? 1u : 0u) |
           (restEnds.has(ReminderKind::stand) ? 2u : 0u);
}

QString ScheduleState::restSignature() const
{
    QStringList parts;
    for (ReminderKind kind : allKinds)
        parts << rawValue(kind) +
                     (restEnds.has(kind) ? QStringLiteral(":rest") : QStringLiteral(":-"));
    return parts.join(QLatin1Char('|'));
}

// Drops the kind's other states, so a kind has no countdown beside its rest. The held mark is set
// or removed either way, so one from an earlier rest cannot carry over.
void ScheduleState::openRest(ReminderKind kind, double end, bool held)
{
    restEnds.set(kind, end);
    nextFire.remove(kind);
    frozenCountdown.remove(kind);
    frozenRest.remove(kind);
    lockFrozenRest.remove(kind);
    if (held)
        heldRest.insert(kind);
    else
        heldRest.remove(kind);
}

std::optional<double> ScheduleState::restLeft(ReminderKind kind, double at) const
{
    // A held rest runs on past its end; any other is over at its end.
    if (const auto& end = restEnds.get(kind))
        return heldRest.contains(kind) ? *end - at : std::max(*end - at, 0.0);
    return frozenRest.has(kind) ? frozenRest.get(kind) : lockFrozenRest.get(kind);
}

// Countdowns are left alone; scheduleNext starts the next one, and in turn touches no rest.
void ScheduleState::clearRest(ReminderKind kind)
{
    restEnds.remove(kind);
    heldRest.remove(kind);
    frozenRest.remove(kind);
    lockFrozenRest.remove(kind);
}

void ScheduleState::scheduleNext(ReminderKind kind, double now, double seconds, bool paused)
{
    if (paused) {
        frozenCountdown.set(kind, seconds);
        nextFire.remove(kind);
    } else {
        frozenCountdown.remove(kind);
        nextFire.set(kind, now + seconds);
    }
}

// A frozen rest keeps its time left. A held rest may keep 0 s; any other keeps at least 1 s, so
// that it comes back to be seen.
double ScheduleState::frozenLeft(ReminderKind kind, double end, double now) const
{
    // With an end of 1000 and now 999.7, an ordinary rest keeps 1 s and a held one 0.3 s. At 1010
    // a held rest would have -10 s left and keeps 0.
    return std::max(end - now, heldRest.contains(kind) ? 0.0 : 1.0);
}

// The held marks stay in place, so a held rest is still held when it resumes.
void ScheduleState::freezeOpenRests(double now, KindMap<double>& into)
{
    for (ReminderKind kind : allKinds) {
        if (const auto end = restEnds.get(kind)) {
            into.set(kind, frozenLeft(kind, *end, now));
            restEnds.remove(kind);
        }
    }
}

void ScheduleState::pause(double now, double until)
{
    for (ReminderKind kind : allKinds) {
        if (const auto end = restEnds.get(kind)) {
            frozenRest.set(kind, frozenLeft(kind, *end, now));
            // One kind takes one branch, with a rest ahead of a countdown. Kinds that are already
            // frozen by a pause match none and keep their time, so pausing again only moves the
            // end.
            restEnds.remove(kind);
        } else if (const auto locked = lockFrozenRest.get(kind)) {
            // A rest frozen by the lock is handed over to the pause, so an unlock during the pause
            // finds nothing to restart.
            frozenRest.set(kind, *locked);
            lockFrozenRest.remove(kind);
        } else if (const auto due = nextFire.get(kind)) {
            frozenCountdown.set(kind, std::max(*due - now, 0.0));
            nextFire.remove(kind);
        }
    }
    pauseUntil = until;
}

// A countdown frozen at 300 s and thawed at 1000 fires at 1300. Rests frozen by the lock and
// pauseUntil itself are not touched here.
void ScheduleState::thaw(double now)
{
    for (ReminderKind kind : allKinds) {
        if (const auto rest = frozenRest.get(kind)) {
            restEnds.set(kind, now + *rest);
            frozenRest.remove(kind);
        } else if (const auto countdown = frozenCountdown.get(kind)) {
            nextFire.set(kind, now + *countdown);
            frozenCountdown.remove(kind);
        }
    }
}

void ScheduleState::unlock(double now)
{
    for (ReminderKind kind : allKinds) {
        if (const auto rest = lockFrozenRest.get(kind)) {
            restEnds.set(kind, now + *rest);
            lockFrozenRest.remove(kind);
        }
    }
}

void ScheduleState::keepOneState(ReminderKind kind)
{
    bool taken = false;
    // The order of this list is the priority: a kind stored with both a rest end and a next
    // countdown keeps the rest.
    for (KindMap<double>* field :
         {&restEnds, &lockFrozenRest, &frozenRest, &frozenCountdown, &nextFire}) {
        if (!field->has(kind))
            continue;
        if (taken)
            field->remove(kind);
        taken = true;
    }
}
