#pragma once

#include "engine/SettingFacts.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The settings that are not one reminder's own, as the model holds them and the snapshot stores
// them.
struct GeneralSettings {
    bool soundEnabled = SettingFacts::sound.fallback;
    bool quietEnabled = SettingFacts::quiet.fallback;
    int quietStartMinutes = SettingFacts::quietStartMinutes.fallback;
    int quietEndMinutes = SettingFacts::quietEndMinutes.fallback;
    bool penaltyEnabled = SettingFacts::penalty.fallback;
    bool awayCountsAsRest = SettingFacts::awayCountsAsRest.fallback;
    // By WaitReason.
    std::array<bool, 3> waitDuring{};
    // Empty in a snapshot that stores none.
    QString wallpaperKey;
    // The backgrounds chosen from the user's own files, most recent first, as wallpaper keys.
    QStringList chosenBackgrounds;
    // The rest shortcut's chord in portable text, once the user has chosen one.
    std::optional<QString> restShortcut;
};
