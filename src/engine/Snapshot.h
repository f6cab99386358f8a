#pragma once

#include "engine/GeneralSettings.h"
#include "engine/KindMap.h"
#include "engine/ReminderSettings.h"
#include "engine/ScheduleState.h"

#include <QString>

#include <array>
#include <optional>

// What "kovani.snapshot" holds: the settings, the penalty counts, the prompt in use and the
// schedule. Values are as stored; the model clamps them as it takes them in.
struct Snapshot {
    std::array<ReminderSettings, 2> reminders{ReminderSettings::defaults(ReminderKind::eyes),
                                              ReminderSettings::defaults(ReminderKind::stand)};
    GeneralSettings settings;
    // The painting an older version stored instead of a wallpaper key.
    std::optional<QString> legacyBackground;
    KindMap<int> penaltyLevel;
    KindMap<int> snoozeCount;
    KindMap<qint64> promptIndex;
    ScheduleState schedule;
};
