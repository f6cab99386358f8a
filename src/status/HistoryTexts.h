#pragma once

#include "engine/RestEnding.h"

#include <QString>

// The words of the rest history, in either language.
namespace HistoryTexts {
// The panel's line on today: empty while today has no rest.
QString todayLine(int taken, int dodged, bool chinese);
QString ending(RestEnding ending, int postponedMinutes, bool chinese);
// Monday is 1, as in QDate::dayOfWeek.
QString weekday(int dayOfWeek, bool chinese);
QString weekTotals(int taken, int dodged, bool chinese);
QString lastWeek(int taken, int dodged, bool chinese);
// This week's rests taken against last week's by the same time.
QString comparison(int taken, int takenLastWeek, bool chinese);
QString streak(int days, bool chinese);
} // namespace HistoryTexts
