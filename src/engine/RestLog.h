#pragma once

#include "engine/ReminderKind.h"
#include "engine/RestEnding.h"

// Where the engine reports each rest as it opens and closes; times are seconds since 1970. The
// base class keeps nothing. Reports must return quickly and never fail back into the engine.
class RestLog {
public:
    virtual ~RestLog() = default;
    virtual void opened(ReminderKind /*kind*/, double /*at*/, double /*plannedSeconds*/,
                        bool /*userStarted*/)
    {}
    // secondsLeft: of the rest's time when it closed, below zero for a held rest past its end;
    // postponedMinutes is zero unless the rest was postponed.
    virtual void closed(ReminderKind /*kind*/, double /*at*/, double /*secondsLeft*/,
                        RestEnding /*ending*/, int /*postponedMinutes*/)
    {}
};
