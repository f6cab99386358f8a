#pragma once

#include "engine/ReminderKind.h"
#include "engine/RestEnding.h"

// One rest of the record. Times are seconds since 1970, lengths seconds.
struct RestRecord {
    ReminderKind kind = ReminderKind::eyes;
    double opened = 0;
    double planned = 0;
    double closed = 0;
    double lasted = 0;
    RestEnding ending = RestEnding::completed;
    // Zero unless the rest was postponed.
    int postponedMinutes = 0;
    bool userStarted = false;

    bool operator==(const RestRecord&) const = default;
};
