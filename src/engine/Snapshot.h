#pragma once

#include "engine/KindMap.h"
#include "engine/ReminderSettings.h"
#include "engine/ScheduleState.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What "kovani.snapshot" holds: the settings, the penalty counts, the prompt in use and the
// schedule. Values are as stored; the model clamps them as it takes them in.
struct Snapshot {
    std::array<ReminderSettings, 2> reminders{ReminderSettings::defaults(ReminderKind::eyes),
                                              ReminderSettings::defaults(ReminderKind::stand)};
    bool soundEnabled = SettingFacts::sound.fallback;
    bool quietEnabled = SettingFacts::quiet.fallback;
    int quietStartMinutes = SettingFacts::quietStartMinutes.fallback;
    int quietEndMinutes = SettingFacts::quietEndMinutes.fallback;
    bool penaltyEnabled = SettingFacts::penalty.fallback;
    bool awayCountsAsRest = SettingFacts::awayCountsAsRest.fallback;
    // By WaitReason.
    std::array<bool, 3> waitDuring{};
    // Empty when none is stored.
    QString wallpaperKey;
    // The painting an older version stored instead of a wallpaper key.
    std::optional<QString> legacyBackground;
    // The backgrounds chosen from the user's own files, most recent first, as wallpaper keys.
    QStringList chosenBackgrounds;
    // The rest shortcut's chord in portable text, once the user has chosen one.
    std::optional<QString> restShortcut;
    KindMap<int> penaltyLevel;
    KindMap<int> snoozeCount;
    KindMap<qint64> promptIndex;
    ScheduleState schedule;
};
