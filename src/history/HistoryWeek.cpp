/*
 * Turns rests, oldest first, into the figures of the week. compute walks the records once, moving
 * from one local midnight to the next, and fills the current week, last week and today on the way.
 * The streak is then counted backwards over the days gathered, and goes on into the earlier
 * openings if no dodge stops it. lastWeekStart and streakStart give the bounds that those two
 * inputs are to begin at.
 */
#include "history/HistoryWeek.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace {

QDateTime localAt(double at, const QTimeZone& zone)
{
    // Rounded down, so a fraction of a millisecond before midnight stays on the old day.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(at * 1000)), zone);
}

double dayStart(QDate date, const QTimeZone& zone)
{
    return double(date.startOfDay(zone).toSecsSinceEpoch());
}

QDate mondayOf(QDate date)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday: a Thursday, 4, goes back three days.
    return date.addDays(1 - date.dayOfWeek());
}

// The local days that the given times, in order, fall on.
int distinctDays(const std::vector<double>& times, const QTimeZone& zone)
{
    int days = 0;
    double next = 0;
    for (double time : times) {
        // next is the midnight that ends the day last counted, so further times on that day are
        // skipped. The first time has no such day and counts even when it is negative.
        if (days > 0 && time < next)
            continue;
        ++days;
        next = dayStart(localAt(time, zone).date().addDays(1), zone);
    }
    return days;
}

} // namespace

double HistoryWeek::lastWeekStart(double now, const QTimeZone& zone)
{
    return dayStart(mondayOf(localAt(now, zone).date()).addDays(-7), zone);
}

std::optional<double> HistoryWeek::streakStart(double now, std::optional<double> lastDodge,
                                               const QTimeZone& zone)
{
    const double lastWeek = lastWeekStart(now, zone);
    // Such a dodge is among the records compute reads in full, and ends the streak there.
    if (lastDodge && *lastDodge >= lastWeek)
        return std::nullopt;
    // Without any dodge the streak may reach back to the very first rest.
    return lastDodge ? dayStart(localAt(*lastDodge, zone).date().addDays(1), zone)
                     : std::numeric_limits<double>::lowest();
}

HistoryWeek HistoryWeek::compute(const std::vector<RestRecord>& records,
                                 const std::vector<double>& earlierTaken, double now,
                                 const QTimeZone& zone)
{
    HistoryWeek week;
    const QDateTime local = localAt(now, zone);
    const QDate today = local.date();
    const QDate monday = mondayOf(today);
    week.todayIndex = today.dayOfWeek() - 1;
    for (int i = 0; i < 7; ++i)
        week.days[i].date = monday.addDays(i);
    const double lastWeekFrom = dayStart(monday.addDays(-7), zone);
    // Seven calendar days back, so a change of clock in between moves nothing.
    const double lastWeekTo = double(local.addDays(-7).toMSecsSinceEpoch()) / 1000;
    const double tomorrow = dayStart(today.addDays(1), zone);

    // The records are in order, so day boundaries are found by walking forward, not by turning
    // every opening into a date.
    std::vector<HistoryDay> daysWithRests;
    HistoryDay current;
    double next = 0;
    for (const RestRecord& record : records) {
        if (record.opened >= tomorrow)
            break;
        // Only the first record finds no date; it sets the day the walk starts from.
        if (current.date.isNull()) {
            current.date = localAt(record.opened, zone).date();
            next = dayStart(current.date.addDays(1), zone);
        }
        // Goes on one day at a time: from a Monday to a rest on Thursday takes three turns. Days
        // without a rest taken or dodged are not kept.
        while (record.opened >= next) {
            if (!current.empty())
                daysWithRests.push_back(current);
            current = HistoryDay{current.date.addDays(1)};
            next = dayStart(current.date.addDays(1), zone);
        }
        current.count(record);
        if (current.date >= monday) {
            // The index stays within 0 to 6, as records from tomorrow on have ended the loop and
            // today is Sunday at the latest.
            week.days[monday.daysTo(current.date)].count(record);
            week.taken += countsAsTaken(record.ending) ? 1 : 0;
            week.dodged += countsAsDodged(record.ending) ? 1 : 0;
        } else if (record.opened >= lastWeekFrom && record.opened < lastWeekTo) {
            week.takenLastWeek += countsAsTaken(record.ending) ? 1 : 0;
            week.dodgedLastWeek += countsAsDodged(record.ending) ? 1 : 0;
        }
        if (current.date == today) {
            week.today.push_back(record);
            week.restSecondsToday += record.lasted;
        }
    }
    if (!current.empty())
        daysWithRests.push_back(current);

    // NOLINTNEXTLINE(modernize-loop-convert): clang 14 cannot parse std::views::reverse here.
    for (auto day = daysWithRests.rbegin(); day != daysWithRests.rend(); ++day) {
        // Newest day first. A dodge ends the streak even if rests were also taken that day, and
        // returning here leaves the earlier openings out.
        if (day->dodgedTotal() > 0)
            return week;
        if (day->takenTotal() > 0)
            ++week.streak;
    }
    // No dodge since last week began: the streak goes on into the days before.
    week.streak += distinctDays(earlierTaken, zone);
    return week;
}
