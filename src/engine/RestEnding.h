#pragma once

#include <QString>

#include <optional>

// How a rest closed. Stored by its raw value, so a new way needs no change of any stored form.
enum class RestEnding {
    completed,
    // A held rest ended by hand once its time was up.
    heldPastEnd,
    endedEarly,
    postponed,
    reset,
    // Closed without a verdict: its kind was switched off, or a preset replaced the schedule.
    cancelled,
};

QString rawValue(RestEnding ending);
std::optional<RestEnding> restEndingFromRaw(const QString& raw);

// Whether the rest counts as taken, or as dodged; a cancelled rest is neither.
bool countsAsTaken(RestEnding ending);
bool countsAsDodged(RestEnding ending);
