/*
 * Hands the engine's reports to the database and reads them back as figures. Old rests are dropped
 * once, at construction. week fetches the records from last week on, plus the older openings the
 * streak may still need, and leaves the counting to HistoryWeek; day counts its own records.
 * Listeners hear changed only after the database has returned true for a close or a clear.
 */
#include "history/RestHistory.h"

#include "history/HistoryCsv.h"

#include <QDateTime>
#include <QSaveFile>

#include <limits>

namespace {

constexpr double keptSeconds = 365 * 86400.0;

} // namespace

RestHistory::RestHistory(const QString& path, double now, QObject* parent)
    : QObject(parent)
    , m_database(path)
{
    m_database.prune(now - keptSeconds);
}

void RestHistory::opened(ReminderKind kind, double at, double plannedSeconds, bool userStarted)
{
    m_database.open(kind, at, plannedSeconds, userStarted);
}

void RestHistory::closed(ReminderKind kind, double at, double secondsLeft, RestEnding ending,
                         int postponedMinutes)
{
    if (m_database.close(kind, at, secondsLeft, ending, postponedMinutes))
        emit changed();
}

HistoryWeek RestHistory::week(double now, const QTimeZone& zone) const
{
    const double lastWeek = HistoryWeek::lastWeekStart(now, zone);
    // Empty when the latest dodge is recent enough to end the streak within the records, which
    // saves the second query.
    const auto earlier = HistoryWeek::streakStart(now, m_database.lastDodge(), zone);
    return HistoryWeek::compute(
        m_database.records(lastWeek, std::numeric_limits<double>::max()),
        earlier ? m_database.takenOpenings(*earlier, lastWeek) : std::vector<double>{}, now, zone);
}

HistoryDay RestHistory::day(double now, const QTimeZone& zone) const
{
    const QDate date = QDateTime::fromSecsSinceEpoch(qint64(now), zone).date();
    HistoryDay day{date};
    // Asks the zone for both midnights, so a day of 23 or 25 hours is covered in full.
    const auto start = [&zone](QDate d) { return double(d.startOfDay(zone).toSecsSinceEpoch()); };
    for (const RestRecord& record : m_database.records(start(date), start(date.addDays(1))))
        day.count(record);
    return day;
}

bool RestHistory::clear()
{
    if (!m_database.clear())
        return false;
    emit changed();
    return true;
}

bool RestHistory::exportCsv(const QString& path) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(HistoryCsv::text(m_database.records(std::numeric_limits<double>::lowest(),
                                                   std::numeric_limits<double>::max()),
                                QTimeZone::systemTimeZone()));
    // Also false when the write before it failed, which is why that result is not looked at.
    return file.commit();
}
