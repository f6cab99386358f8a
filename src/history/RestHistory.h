#pragma once

#include "engine/RestLog.h"
#include "history/HistoryDatabase.h"
#include "history/HistoryDay.h"
#include "history/HistoryWeek.h"

#include <QObject>
#include <QTimeZone>

// The record of rests on this machine: it takes the engine's reports, keeps them in the
// history database and gives the views their figures. It never sends anything anywhere.
class RestHistory : public QObject, public RestLog {
    Q_OBJECT

public:
    // Opens the database at path and drops rests older than a year before now.
    RestHistory(const QString& path, double now, QObject* parent = nullptr);

    void opened(ReminderKind kind, double at, double plannedSeconds, bool userStarted) override;
    void closed(ReminderKind kind, double at, double secondsLeft, RestEnding ending,
                int postponedMinutes) override;

    bool available() const { return m_database.available(); }
    HistoryWeek week(double now, const QTimeZone& zone) const;
    HistoryDay day(double now, const QTimeZone& zone) const;
    bool clear();
    // Every closed rest as CSV; false when the file cannot be written.
    bool exportCsv(const QString& path) const;

signals:
    // A rest closed or the record was cleared.
    void changed();

private:
    HistoryDatabase m_database;
};
