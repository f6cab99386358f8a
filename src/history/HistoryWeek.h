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

    // Where the rests the figures read in full begin: the start of last week.
    static double lastWeekStart(double now, const QTimeZone& zone);
    // Where the openings of earlier rests taken begin, for the streak: the day after the latest
    // dodge; nothing is needed when that day is in last week or later.
    static std::optional<double> streakStart(double now, std::optional<double> lastDodge,
                                             const QTimeZone& zone);
    // From closed rests oldest first, beginning at lastWeekStart, and the openings of the rests
    // taken from streakStart to lastWeekStart.
    static HistoryWeek compute(const std::vector<RestRecord>& records,
                               const std::vector<double>& earlierTaken, double now,
                               const QTimeZone& zone);
};
