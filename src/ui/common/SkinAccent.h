#pragma once

#include "engine/AppSkin.h"
#include "engine/ReminderKind.h"

#include <QColor>

// The colour a skin gives each reminder.
QColor accent(AppSkin skin, ReminderKind kind);
