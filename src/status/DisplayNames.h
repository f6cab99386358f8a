#pragma once

#include "engine/AppSkin.h"
#include "engine/ReminderKind.h"

#include <QString>

class Language;

// The names the interface shows for the enumerations, in the effective language.
QString title(ReminderKind kind, const Language& language);
QString title(RestBackground background, const Language& language);
QString title(BreakPreset preset, const Language& language);
QString summary(BreakPreset preset, const Language& language);
QString skinName(AppSkin skin, bool chinese);
QString settingsTitle(const Language& language);
