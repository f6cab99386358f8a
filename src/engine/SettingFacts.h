#pragma once

#include "engine/ReminderKind.h"

#include <algorithm>
#include <array>

// One integer setting: its name in the stored snapshot, its default and its range. A value
// written out of range is taken to the nearer bound.
struct RangedSetting {
    const char* key;
    int fallback;
    int minimum;
    int maximum;

    constexpr int clamped(int value) const { return std::clamp(value, minimum, maximum); }
};

// One switch: its name in the snapshot and its default.
struct SwitchSetting {
    const char* key;
    bool fallback;
};

// The settings of one reminder. The longest rest is also as long as a penalised rest may last.
struct ReminderFacts {
    SwitchSetting enabled;
    RangedSetting intervalMinutes;
    RangedSetting restSeconds;
};

// What a preset sets for each reminder.
struct PresetFacts {
    int intervalMinutes;
    int restSeconds;
};

// Every setting's stored name, default and range, read by the model, the stored snapshot, the
// settings views and the texts that quote them.
namespace SettingFacts {

inline constexpr std::array<ReminderFacts, 2> reminders{{
    {{"eyesEnabled", true}, {"eyesIntervalMinutes", 20, 1, 180}, {"eyesRestSeconds", 20, 5, 300}},
    {{"standEnabled", true},
     {"standIntervalMinutes", 45, 1, 240},
     {"standRestSeconds", 120, 15, 900}},
}};

inline constexpr SwitchSetting sound{"soundEnabled", true};
inline constexpr SwitchSetting quiet{"quietEnabled", false};
inline constexpr RangedSetting quietStartMinutes{"quietStartMinutes", 1320, 0, 1439};
inline constexpr RangedSetting quietEndMinutes{"quietEndMinutes", 480, 0, 1439};
inline constexpr SwitchSetting penalty{"penaltyEnabled", true};
// Off until the user turns them on, so the schedule keeps its plain rules.
inline constexpr SwitchSetting awayCountsAsRest{"awayCountsAsRest", false};
// By WaitReason.
inline constexpr std::array<SwitchSetting, 3> waitDuring{{
    {"waitDuringCall", false},
    {"waitDuringScreenSharing", false},
    {"waitDuringFullScreen", false},
}};

constexpr const ReminderFacts& of(ReminderKind kind)
{
    return reminders[kindIndex(kind)];
}

// Each preset's values for eyes and stand, in that order.
constexpr std::array<PresetFacts, 2> preset(BreakPreset preset)
{
    switch (preset) {
    case BreakPreset::office:
        return {{{20, 20}, {45, 120}}};
    case BreakPreset::intense:
        return {{{15, 20}, {30, 180}}};
    case BreakPreset::relaxed:
        return {{{30, 20}, {60, 120}}};
    }
    return {{{20, 20}, {45, 120}}};
}

constexpr PresetFacts preset(BreakPreset chosen, ReminderKind kind)
{
    return preset(chosen)[kindIndex(kind)];
}

} // namespace SettingFacts
