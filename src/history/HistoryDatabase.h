#pragma once

#include "history/RestRecord.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <optional>
#include <vector>

// The SQLite file that keeps every rest: one row per rest, written when it opens and completed
// when it closes, each in a transaction of its own. A damaged file is set aside and a new one
// started; a file that cannot be opened, or one from a newer schema, is left alone and nothing
// is kept this run. Main thread only.
class HistoryDatabase {
public:
    static constexpr int schemaVersion = 2;

    explicit HistoryDatabase(const QString& path);
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    static QString defaultPath();

    bool available() const { return m_available; }
    // Where a damaged file was moved, when one was.
    const QString& setAside() const { return m_setAside; }

    // Starts the kind's row; an earlier row of the kind still open is dropped.
    bool open(ReminderKind kind, double at, double planned, bool userStarted);
    // Completes the kind's open row, which lasted its planned time less secondsLeft; false when
    // there is none or the write failed.
    bool close(ReminderKind kind, double at, double secondsLeft, RestEnding ending,
               int postponedMinutes);
    // Closed rests opened in [from, to), oldest first.
    std::vector<RestRecord> records(double from, double to) const;
    // When rests taken in [from, to) opened, oldest first.
    std::vector<double> takenOpenings(double from, double to) const;
    // When the latest dodged rest opened.
    std::optional<double> lastDodge() const;
    // Removes every closed rest; a rest still open stays to be completed.
    bool clear();
    // Removes rests opened before the given time.
    bool prune(double before);

private:
    enum class Opening { ready, damaged, failed };

    Opening connect();
    Opening prepareSchema();
    bool migrateFromVersion1();
    bool moveAside();
    void disconnect();
    bool run(const QString& statement);
    // Runs a selection whose two parameters are the start and end of a span of openings; none
    // when nothing is kept or the selection fails.
    std::optional<QSqlQuery> selectOpened(const QString& selection, double from, double to) const;
    void fail(const QString& what, const QString& why);

    QString m_path;
    QString m_connection;
    QSqlDatabase m_db;
    QSqlQuery m_dropOpen;
    QSqlQuery m_insert;
    QSqlQuery m_complete;
    bool m_available = false;
    bool m_warned = false;
    QString m_setAside;
};
