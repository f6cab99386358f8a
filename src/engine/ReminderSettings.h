#pragma once

#include "engine/SettingFacts.h"

// The settings of one reminder; the model keeps one for each kind.
struct ReminderSettings {
    bool enabled;
    int intervalMinutes;
    int restSeconds;

    static constexpr ReminderSettings defaults(ReminderKind kind)
    {
        const ReminderFacts& facts = SettingFacts::of(kind);
        return {facts.enabled.fallback, facts.intervalMinutes.fallback, facts.restSeconds.fallback};
    }

    bool operator==(const ReminderSettings&) const = default;
};
