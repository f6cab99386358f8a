/*
 * Records rests in an SQLite file and reads them back by when they opened. The constructor
 * connects, checks the file, brings its tables to the current schema and prepares the writing
 * statements; only when all that succeeds does m_available let the other methods work. A rest
 * passes through open(), which inserts a row with no ending, and then close(), which fills in that
 * row. A null ending is what marks a rest as still open, and the queries for closed rests rely on
 * it. Failures come back as false or empty results, and the first one reported through fail() is
 * printed.
 */
#include "history/HistoryDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>
#include <QVariant>

#include <atomic>
#include <cstdio>

namespace {

// SQLite's primary result codes for a file that is not, or no longer, a whole database.
constexpr int sqliteCorrupt = 11;
constexpr int sqliteNotADatabase = 26;

// For example, the extended code 267 is 0x10B, whose low byte 0x0B is 11, so it counts as damage.
// An error without a numeric code reads as 0 and does not.
bool damaged(const QSqlError& error)
{
    // The driver reports the extended code; its low byte is the primary one.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == sqliteCorrupt || code == sqliteNotADatabase;
}

QString nextConnectionName()
{
    // Qt keeps connections by name for the whole process, and adding a name again replaces the
    // earlier connection, so each object needs its own.
    static std::atomic<int> serial = 0;
    return QStringLiteral("kovani-history-%1").arg(serial++);
}

// Pasted into the SQL of lastDodge(). The words must match the ones close() stores through
// rawValue(ending), or those rests drop out of the result without an error.
const QString dodgedEndings = QStringLiteral("('endedEarly', 'postponed', 'reset')");

} // namespace

HistoryDatabase::HistoryDatabase(const QString& path)
    : m_path(path)
    , m_connection(nextConnectionName())
{
    // SQLite creates a missing file but not a missing directory.
    QDir().mkpath(QFileInfo(path).absolutePath());
    Opening opening = connect();
    if (opening == Opening::damaged) {
        // The connection has to be gone before the file is renamed and before connect() uses the
        // same connection name again. With the damaged file out of the way, the second connect()
        // starts from an empty one. There is no third try: damage found again ends as unavailable.
        disconnect();
        opening = moveAside() ? connect() : Opening::failed;
    }
    if (opening != Opening::ready) {
        disconnect();
        return;
    }
    // The statements are tied to the connection they are made on, so they are created only once
    // the final one is ready.
    m_dropOpen = QSqlQuery(m_db);
    m_insert = QSqlQuery(m_db);
    m_complete = QSqlQuery(m_db);
    // The lasted time is what was planned less what was left, never below zero: 20 planned with 5
    // left gives 15, and with 25 left gives 0. The inner selection picks the newest open row of
    // the kind.
    m_available =
        m_dropOpen.prepare(QStringLiteral("DELETE FROM rests WHERE kind = ? AND ending IS NULL")) &&
        m_insert.prepare(QStringLiteral("INSERT INTO rests (kind, opened, planned, user_started) "
                                        "VALUES (?, ?, ?, ?)")) &&
        m_complete.prepare(
            QStringLiteral("UPDATE rests SET closed = ?, lasted = max(planned - ?, 0), ending = ?, "
                           "postponed_minutes = ? WHERE id = (SELECT max(id) FROM rests WHERE kind "
                           "= ? AND ending IS NULL)"));
    if (!m_available)
        fail(QStringLiteral("cannot use"), m_insert.lastError().text());
}

HistoryDatabase::~HistoryDatabase()
{
    disconnect();
}

QString HistoryDatabase::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Kovani/history.sqlite");
}

HistoryDatabase::Opening HistoryDatabase::connect()
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!m_db.isValid()) {
        fail(QStringLiteral("cannot open"), QStringLiteral("Qt has no SQLite driver"));
        return Opening::failed;
    }
    m_db.setDatabaseName(m_path);
    if (!m_db.open()) {
        fail(QStringLiteral("cannot open"), m_db.lastError().text());
        return Opening::failed;
    }
    // SQLite reads the file only at the first statement, so this is where a damaged one shows.
    QSqlQuery check(m_db);
    if (!check.exec(QStringLiteral("PRAGMA quick_check"))) {
        if (damaged(check.lastError()))
            return Opening::damaged;
        fail(QStringLiteral("cannot open"), check.lastError().text());
        return Opening::failed;
    }
    // The check can also succeed as a statement and describe the damage in its rows; a sound file
    // gives the single word ok.
    if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
        return Opening::damaged;
    // A statement with rows left keeps its read transaction open, where the journal mode is fixed.
    check.finish();
    // WAL keeps every committed transaction through a crash of the process; syncing at
    // checkpoints only is enough for that and keeps a write well under a millisecond.
    if (!run(QStringLiteral("PRAGMA journal_mode = WAL")) ||
        !run(QStringLiteral("PRAGMA synchronous = NORMAL")))
        return Opening::failed;
    return prepareSchema();
}

// The file's user_version holds its schema number. A new file has 0 and gets the tables, 1 is
// migrated, the current number needs nothing, and a higher one is refused before its tables are
// touched.
HistoryDatabase::Opening HistoryDatabase::prepareSchema()
{
    QSqlQuery version(m_db);
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next()) {
        fail(QStringLiteral("cannot read"), version.lastError().text());
        return Opening::failed;
    }
    const int found = version.value(0).toInt();
    version.finish();
    if (found > schemaVersion) {
        fail(QStringLiteral("cannot use"),
             QStringLiteral("it was written by a newer Kovani (schema %1)").arg(found));
        return Opening::failed;
    }
    if (found == schemaVersion)
        return Opening::ready;
    // The table changes and the new version number commit together. An interruption halfway leaves
    // the old number with the old tables, and the next start does the work again.
    if (!m_db.transaction()) {
        fail(QStringLiteral("cannot write"), m_db.lastError().text());
        return Opening::failed;
    }
    bool made;
    if (found == 1) {
        made = migrateFromVersion1();
    } else {
        made = run(QStringLiteral("CREATE TABLE rests ("
                                  "id INTEGER PRIMARY KEY, "
                                  "kind TEXT NOT NULL, "
                                  "opened REAL NOT NULL, "
                                  "planned REAL NOT NULL, "
                                  "closed REAL, "
                                  "lasted REAL, "
                                  "ending TEXT, "
                                  "postponed_minutes INTEGER NOT NULL DEFAULT 0, "
                                  "user_started INTEGER NOT NULL DEFAULT 0)")) &&
               run(QStringLiteral("CREATE INDEX rests_by_opening ON rests (opened)")) &&
               run(QStringLiteral("CREATE INDEX rests_by_ending ON rests (ending, opened)"));
    }
    made = made && run(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion));
    if (!made || !m_db.commit()) {
        m_db.rollback();
        return Opening::failed;
    }
    return Opening::ready;
}

// The first schema kept no closing time and no starter, and named postponements by their length
// in the ending.
bool HistoryDatabase::migrateFromVersion1()
{
    // The word "postponed" has nine letters, so the minutes start at the tenth character:
    // "postponed15" becomes ending "postponed" with 15 minutes. Both assignments read the ending
    // as it was before the update. Rows without a lasted time keep a null closing time. The
    // caller's transaction undoes the earlier steps if a later one fails.
    return run(QStringLiteral("ALTER TABLE rests ADD COLUMN closed REAL")) &&
           run(QStringLiteral("UPDATE rests SET closed = opened + lasted")) &&
           run(QStringLiteral("ALTER TABLE rests ADD COLUMN postponed_minutes INTEGER NOT NULL "
                              "DEFAULT 0")) &&
           run(QStringLiteral("ALTER TABLE rests ADD COLUMN user_started INTEGER NOT NULL "
                              "DEFAULT 0")) &&
           run(QStringLiteral(
               "UPDATE rests SET postponed_minutes = CAST(substr(ending, 10) AS "
               "INTEGER), ending = 'postponed' WHERE ending GLOB 'postponed[0-9]*'")) &&
           run(QStringLiteral("CREATE INDEX rests_by_ending ON rests (ending, opened)"));
}

bool HistoryDatabase::moveAside()
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString aside = m_path + QStringLiteral(".damaged-") + stamp;
    // QFile::rename does not overwrite, so an existing file of that name would make the move fail.
    QFile::remove(aside);
    if (!QFile::rename(m_path, aside)) {
        fail(QStringLiteral("cannot set aside"), QStringLiteral("the file is damaged"));
        return false;
    }
    m_setAside = aside;
    // The journal files belong to the damaged file, not to the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString journal = m_path + QLatin1String(suffix);
        // The results are ignored because a journal file need not exist.
        QFile::remove(aside + QLatin1String(suffix));
        QFile::rename(journal, aside + QLatin1String(suffix));
    }
    std::fprintf(stderr,
                 "Kovani: the rest history %s was damaged; it was moved to %s and a new one "
                 "started\n",
                 qPrintable(m_path), qPrintable(aside));
    return true;
}

void HistoryDatabase::disconnect()
{
    // Qt requires that no query or database object still uses a connection when it is removed, so
    // the statements go first, then m_db, then the name.
    m_dropOpen = QSqlQuery();
    m_insert = QSqlQuery();
    m_complete = QSqlQuery();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

// For statements without bound values. It reports a failure itself, so callers only pass the
// result on.
bool HistoryDatabase::run(const QString& statement)
{
    QSqlQuery query(m_db);
    if (query.exec(statement))
        return true;
    fail(QStringLiteral("cannot write"), query.lastError().text());
    return false;
}

// Prints once per object, however many writes fail afterwards. During construction m_available is
// still false, which selects the "this run" wording.
void HistoryDatabase::fail(const QString& what, const QString& why)
{
    if (m_warned)
        return;
    m_warned = true;
    std::fprintf(stderr, "Kovani: %s the rest history %s: %s; rests are not recorded%s\n",
                 qPrintable(what), qPrintable(m_path), qPrintable(why),
                 m_available ? " until this works again" : " this run");
}

bool HistoryDatabase::open(ReminderKind kind, double at, double planned, bool userStarted)
{
    if (!m_available)
        return false;
    // Dropping the old open row and inserting the new one succeed or fail together, so a failed
    // insert does not lose the earlier row. This also keeps at most one open row per kind.
    if (!m_db.transaction()) {
        fail(QStringLiteral("cannot write"), m_db.lastError().text());
        return false;
    }
    m_dropOpen.bindValue(0, rawValue(kind));
    m_insert.bindValue(0, rawValue(kind));
    m_insert.bindValue(1, at);
    m_insert.bindValue(2, planned);
    m_insert.bindValue(3, userStarted ? 1 : 0);
    if (!m_dropOpen.exec() || !m_insert.exec() || !m_db.commit()) {
        fail(QStringLiteral("cannot write"), m_insert.lastError().text());
        m_db.rollback();
        return false;
    }
    return true;
}

bool HistoryDatabase::close(ReminderKind kind, double at, double secondsLeft, RestEnding ending,
                            int postponedMinutes)
{
    if (!m_available)
        return false;
    // Positions follow the question marks in the statement's text; the second one stands inside
    // max().
    m_complete.bindValue(0, at);
    m_complete.bindValue(1, secondsLeft);
    m_complete.bindValue(2, rawValue(ending));
    m_complete.bindValue(3, postponedMinutes);
    m_complete.bindValue(4, rawValue(kind));
    // A single statement commits on its own.
    if (!m_complete.exec()) {
        fail(QStringLiteral("cannot write"), m_complete.lastError().text());
        return false;
    }
    // With no open row of the kind the inner selection is null, which matches no id, so zero rows
    // change and the result is false.
    return m_complete.numRowsAffected() == 1;
}

// The start is included and the end is not, so neighbouring spans never return the same rest
// twice.
std::vector<RestRecord> HistoryDatabase::records(double from, double to) const
{
    std::vector<RestRecord> found;
    std::optional<QSqlQuery> query = selectOpened(
        QStringLiteral(
            "SELECT kind, opened, planned, closed, lasted, ending, postponed_minutes, user_started "
            "FROM rests "
            "WHERE opened >= ? AND opened < ? AND ending IS NOT NULL ORDER BY opened, id"),
        from, to);
    while (query && query->next()) {
        const auto kind = reminderKindFromRaw(query->value(0).toString());
        const auto ending = restEndingFromRaw(query->value(5).toString());
        // A row whose kind or ending is not a known word is skipped, and the rest of the list is
        // still returned.
        if (!kind || !ending)
            continue;
        // The values are given by position, so the column numbers must follow the order in the
        // selection above.
        found.push_back({*kind, query->value(1).toDouble(), query->value(2).toDouble(),
                         query->value(3).toDouble(), query->value(4).toDouble(), *ending,
                         query->value(6).toInt(), query->value(7).toInt() != 0});
    }
    return found;
}

std::vector<double> HistoryDatabase::takenOpenings(double from, double to) const
{
    std::vector<double> found;
    std::optional<QSqlQuery> query =
        selectOpened(QStringLiteral("SELECT opened FROM rests WHERE opened >= ? AND opened < ? "
                                    "AND ending IN ('completed', 'heldPastEnd') ORDER BY opened"),
                     from, to);
    // No query gives an empty list, so a failed read looks the same to the caller as a span
    // without rests.
    while (query && query->next())
        found.push_back(query->value(0).toDouble());
    return found;
}

std::optional<QSqlQuery> HistoryDatabase::selectOpened(const QString& selection, double from,
                                                       double to) const
{
    if (!m_available)
        return std::nullopt;
    QSqlQuery query(m_db);
    // Rows are read once from first to last, so Qt need not cache them.
    query.setForwardOnly(true);
    query.prepare(selection);
    query.bindValue(0, from);
    query.bindValue(1, to);
    if (!query.exec())
        return std::nullopt;
    return query;
}

// max() over no rows still returns one row holding null. Without the null check that would read as
// a dodge at time 0.
std::optional<double> HistoryDatabase::lastDodge() const
{
    if (!m_available)
        return std::nullopt;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT max(opened) FROM rests WHERE ending IN ") +
                    dodgedEndings) ||
        !query.next() || query.isNull(0))
        return std::nullopt;
    return query.value(0).toDouble();
}

bool HistoryDatabase::clear()
{
    return m_available && run(QStringLiteral("DELETE FROM rests WHERE ending IS NOT NULL"));
}

// A rest opened exactly at the given time stays. Unlike clear(), this does not look at the ending,
// so an open row that old goes too. Finding nothing to delete still counts as success.
bool HistoryDatabase::prune(double before)
{
    if (!m_available)
        return false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM rests WHERE opened < ?"));
    query.bindValue(0, before);
    return query.exec();
}
