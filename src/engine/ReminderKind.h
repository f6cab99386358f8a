/*
 * Defines the enums the reminders are described with, the lists that walk them in a fixed order,
 * and their conversion to and from text.
 */
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace Kinds {
Q_NAMESPACE

// The two reminders. Every walk over both goes eyes first, and eyes wins every tie.
enum class ReminderKind { eyes, stand };
Q_ENUM_NS(ReminderKind)

enum class BreakPreset { office, intense, relaxed };
Q_ENUM_NS(BreakPreset)

// The four painted backgrounds.
enum class RestBackground { mist, river, snow, dusk };
Q_ENUM_NS(RestBackground)

} // namespace Kinds

using Kinds::BreakPreset;
using Kinds::ReminderKind;
using Kinds::RestBackground;

inline constexpr std::array<ReminderKind, 2> allKinds{ReminderKind::eyes, ReminderKind::stand};
inline constexpr std::array<BreakPreset, 3> allPresets{BreakPreset::office, BreakPreset::intense,
                                                       BreakPreset::relaxed};
// restBackgroundFromRaw searches this list, so a background left out of it could be written as
// text but not read back.
inline constexpr std::array<RestBackground, 4> allBackgrounds{
    RestBackground::mist, RestBackground::river, RestBackground::snow, RestBackground::dusk};

// Serves as array index in KindMap and as bit position in KindSet. Neither checks it, so it must
// stay below 2.
inline constexpr int kindIndex(ReminderKind kind)
{
    return kind == ReminderKind::eyes ? 0 : 1;
}

QString rawValue(ReminderKind kind);
QString rawValue(BreakPreset preset);
QString rawValue(RestBackground background);
std::optional<ReminderKind> reminderKindFromRaw(const QString& raw);
std::optional<RestBackground> restBackgroundFromRaw(const QString& raw);
