#pragma once

#include <QString>
#include <QVariantMap>

class AppModel;

// What Kovani tells scripts about its state, as the D-Bus service publishes it and the command
// line reads it back. Per kind ("eyes", "stand"): "enabled", "phase" (off, countdown, resting,
// locked, paused), "secondsLeft" in the phase, "held", "postponements", "penaltyLevel"; then
// "paused" and, while paused, "pausedUntil" in seconds since 1970.
namespace ControlState {

QVariantMap of(const AppModel& model);

// The same state with each running count as the instant it ends: it stays the same while only
// time passes, so comparing it tells a real change from a countdown going on.
QVariantMap settledOf(const AppModel& model);

// One line for a person: "Eyes: resting, 0:18 left (held) · Stand: rest in 41:07".
QString describe(const QVariantMap& state);

} // namespace ControlState
