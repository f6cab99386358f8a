#pragma once

#include "engine/KindMap.h"
#include "engine/KindSet.h"

#include <QString>

#include <optional>

// Where each reminder stands, as times in seconds since 1970 and lengths in seconds. A kind is
// in one state at a time: an open rest (held open past its end or not), a rest frozen by the
// lock, a rest frozen by a pause, a countdown frozen by a pause, or a countdown.
struct ScheduleState {
    KindMap<double> nextFire;
    KindMap<double> restEnds;
    KindSet heldRest;
    KindMap<double> frozenCountdown;
    KindMap<double> frozenRest;
    KindMap<double> lockFrozenRest;
    std::optional<double> pauseUntil;

    bool paused(double at) const { return pauseUntil && *pauseUntil > at; }
    // An open rest shows until its end, or for as long as it is held open.
    bool showing(ReminderKind kind, double at) const;
    double restRemaining(ReminderKind kind, double at) const;
    // The time left of the kind's open or frozen rest, below zero for a held rest past its end;
    // none without a rest.
    std::optional<double> restLeft(ReminderKind kind, double at) const;
    double timeUntil(ReminderKind kind, double at) const;
    // One bit per kind with an open rest: the set that restSignature spells out.
    unsigned openRests() const;
    QString restSignature() const;

    void openRest(ReminderKind kind, double end, bool held);
    void clearRest(ReminderKind kind);
    // The next countdown of this length starts now, or waits frozen while paused.
    void scheduleNext(ReminderKind kind, double now, double seconds, bool paused);
    // Open rests stop, keeping their time left in `into`.
    void freezeOpenRests(double now, KindMap<double>& into);
    // Every rest and countdown stops until `until`.
    void pause(double now, double until);
    // What a pause froze runs again from now.
    void thaw(double now);
    // What the lock froze runs again from now.
    void unlock(double now);
    // Of several states stored for one kind, keeps the first in the order above.
    void keepOneState(ReminderKind kind);

    bool operator==(const ScheduleState&) const = default;

private:
    double frozenLeft(ReminderKind kind, double end, double now) const;
};
