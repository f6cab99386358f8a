/*
 * Gives kinds, presets and backgrounds their fixed text names, and finds a kind or a background
 * again from its name. The kind's name also begins stored keys such as "eyesNextFire", so changing
 * it would lose saved values.
 */
#include "engine/ReminderKind.h"

#include "engine/StoredChoice.h"

QString rawValue(ReminderKind kind)
{
    return kind == ReminderKind::eyes ? QStringLiteral("eyes") : QStringLiteral("stand");
}

std::optional<ReminderKind> reminderKindFromRaw(const QString& raw)
{
    return valueNamed(raw, allKinds);
}

QString rawValue(BreakPreset preset)
{
    switch (preset) {
    case BreakPreset::office:
        return QStringLiteral("office");
    case BreakPreset::intense:
        return QStringLiteral("intense");
    case BreakPreset::relaxed:
        return QStringLiteral("relaxed");
    }
    // Reached only by a value outside the enumerators. With no default label, a compiler can warn
    // when a new preset lacks a case.
    return {};
}

QString rawValue(RestBackground background)
{
    switch (background) {
    case RestBackground::mist:
        return QStringLiteral("mist");
    case RestBackground::river:
        return QStringLiteral("river");
    case RestBackground::snow:
        return QStringLiteral("snow");
    case RestBackground::dusk:
        return QStringLiteral("dusk");
    }
    return {};
}

std::optional<RestBackground> restBackgroundFromRaw(const QString& raw)
{
    return valueNamed(raw, allBackgrounds);
}
