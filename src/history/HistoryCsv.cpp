/*
 * Writes rest records as CSV text, a header first and then one line per record in the order given.
 */
#include "history/HistoryCsv.h"

#include <QDateTime>

#include <cmath>

namespace {

// Rounds to tenths first, with halves away from zero: 0.25 becomes 2.5, then 3, and is written as
// 0.3.
QByteArray seconds(double value)
{
    return QByteArray::number(std::round(value * 10) / 10, 'f', 1);
}

// Floors to a whole second, so 99.9 gives second 99 and a time never shows later than it was.
QByteArray local(double at, const QTimeZone& zone)
{
    return QDateTime::fromSecsSinceEpoch(qint64(std::floor(at)), zone)
        .toString(Qt::ISODate)
        .toLatin1();
}

} // namespace

QByteArray HistoryCsv::text(const std::vector<RestRecord>& records, const QTimeZone& zone)
{
    QByteArray csv = "kind,opened,closed,planned_seconds,lasted_seconds,ending,postponed_minutes,"
                     "user_started\n";
    for (const RestRecord& record : records) {
        // Every field is a fixed word, a number or a date, so none needs quoting.
        csv += rawValue(record.kind).toLatin1() + ',' + local(record.opened, zone) + ',' +
               local(record.closed, zone) + ',' + seconds(record.planned) + ',' +
               seconds(record.lasted) + ',' + rawValue(record.ending).toLatin1() + ',' +
               QByteArray::number(record.postponedMinutes) + ',' +
               (record.userStarted ? "yes" : "no") + '\n';
    }
    return csv;
}
