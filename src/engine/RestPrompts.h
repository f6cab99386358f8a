#pragma once

#include "engine/ReminderKind.h"

#include <QString>

// The fixed prompt lines of each kind. The Chinese and English lists correspond entry by entry.
namespace RestPrompts {
int count(ReminderKind kind);
// The entry at index, which must lie in 0 … count - 1.
QString line(ReminderKind kind, bool chinese, int index);
} // namespace RestPrompts
