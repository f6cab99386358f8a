#pragma once

#include "history/HistoryDay.h"
#include "history/RestRecord.h"

#include <QTimeZone>

#include <array>
#include <optional>
#include <vector>

// The figures of the history view, in local days of the given zone; weeks begin on Monday.
struct HistoryWeek {
    // Monday to Sunday of the current week.
    std::array<HistoryDay, 7> days;
    int todayIndex = 0;
    int taken = 0;
    int dodged = 0;
    // Last week up to the same weekday and time of day.
    int takenLastWeek = 0;
    int dodgedLastWeek = 0;
    double restSecondsToday = 0;
    // Days with rests taken since the last day with one dodged; days without rests are passed
    // over, and today counts once it has a rest taken.
    int streak = 0;
    std::vector<RestRecord> today;

    // The earliest opening the figures need: the start of last week, or of the day of the
    // latest dodge when that was earlier.
    static double firstNeeded(double now, std::optional<double> lastDodge, const QTimeZone& zone);
    // From closed rests oldest first, beginning no later than firstNeeded.
    static HistoryWeek compute(const std::vector<RestRecord>& records, double now,
                               const QTimeZone& zone);
};
