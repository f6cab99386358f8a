/*
 * Exercises HistoryDatabase on real SQLite files, with RestHistory brought in for the pruning at
 * start. A rest is written in two steps, open and then close for the same kind, and records
 * returns the rows that have had both. Tests that need a special file put it on disk first and
 * construct the database afterwards; available and setAside then tell what became of it. Times are
 * plain seconds, so small invented numbers serve as well as real dates.
 */
#include "history/HistoryDatabase.h"
#include "history/RestHistory.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The history file: rows written and completed, a damaged, an unusable and an older file, and
// the year's pruning.
class HistoryDatabaseTest : public QObject {
    Q_OBJECT

private slots:
    void rowsAreWrittenAndCompleted();
    void reopenedFileKeepsItsRows();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void unusableFileIsLeftAlone_data();
    void unusableFileIsLeftAlone();
    void versionOneIsMigrated();
    void pruneAndClear();
    void startDropsRestsOlderThanAYear();
    // Qt Test calls this after each test function and each data row, so the next one starts with
    // no database, no -wal file and nothing set aside.
    void cleanup() { QDir(folder()).removeRecursively(); }

private:
    QString folder() const { return m_dir.filePath(QStringLiteral("Kovani")); }
    QString path() const { return folder() + QStringLiteral("/history.sqlite"); }

    QTemporaryDir m_dir;
};

void HistoryDatabaseTest::rowsAreWrittenAndCompleted()
{
    HistoryDatabase db(path());
    QVERIFY(db.available());
    // The arguments are the kind, the opening time, the planned seconds and whether the user
    // started the rest.
    QVERIFY(db.open(ReminderKind::eyes, 1000, 20, false));
    QVERIFY(db.open(ReminderKind::stand, 1005, 120, true));
    // Only closed rests are part of the record.
    QVERIFY(db.records(0, 1e12).empty());
    // The 75 is the time left, so the rest lasted 120 - 75 = 45 seconds; the final 10 is the
    // minutes it was postponed by.
    QVERIFY(db.close(ReminderKind::stand, 1050, 75, RestEnding::postponed, 10));
    QVERIFY(db.close(ReminderKind::eyes, 1020, 0, RestEnding::completed, 0));
    // Nothing open is left to close.
    QVERIFY(!db.close(ReminderKind::eyes, 1030, 10, RestEnding::reset, 0));

    const std::vector<RestRecord> expected{
        {ReminderKind::eyes, 1000, 20, 1020, 20, RestEnding::completed, 0, false},
        {ReminderKind::stand, 1005, 120, 1050, 45, RestEnding::postponed, 10, true},
    };
    // The eyes rest comes first although its close call came second.
    QCOMPARE(db.records(0, 1e12), expected);
    // The lower bound applies to the opening: the eyes rest closed at 1020 but opened at 1000, so
    // it drops out.
    QCOMPARE(db.records(1001, 1e12).size(), size_t(1));
    // A dodge is dated by its opening, 1005, not by its closing, 1050.
    QCOMPARE(db.lastDodge(), std::optional<double>(1005));

    // A rest opened again before it closed replaces the earlier, unfinished one.
    QVERIFY(db.open(ReminderKind::eyes, 2000, 20, false));
    QVERIFY(db.open(ReminderKind::eyes, 2010, 30, true));
    QVERIFY(db.close(ReminderKind::eyes, 2040, 10, RestEnding::endedEarly, 0));
    const auto later = db.records(1500, 1e12);
    QCOMPARE(later.size(), size_t(1));
    QCOMPARE(later[0].opened, 2010.0);
    // Planned 30 less 10 left gives 20, though 30 seconds lie between opening and closing: the
    // time left decides the length.
    QCOMPARE(later[0].lasted, 20.0);
    // A held rest lasts past its planned end.
    QVERIFY(db.open(ReminderKind::stand, 3000, 120, true));
    // Past the planned end the time left is negative, so the length is 120 + 80 = 200.
    QVERIFY(db.close(ReminderKind::stand, 3200, -80, RestEnding::heldPastEnd, 0));
    QCOMPARE(db.records(2500, 1e12).at(0).lasted, 200.0);
}

void HistoryDatabaseTest::reopenedFileKeepsItsRows()
{
    {
        HistoryDatabase db(path());
        QVERIFY(db.open(ReminderKind::eyes, 1000, 20, false));
        QVERIFY(db.close(ReminderKind::eyes, 1020, 0, RestEnding::completed, 0));
        // Open when the process ends: closed by the next run.
        QVERIFY(db.open(ReminderKind::stand, 1100, 120, false));
    }
    HistoryDatabase db(path());
    QVERIFY(db.available());
    QVERIFY(db.close(ReminderKind::stand, 1220, 0, RestEnding::completed, 0));
    QCOMPARE(db.records(0, 1e12).size(), size_t(2));
    // The -wal file shows that SQLite is in write-ahead mode. It normally goes away when the last
    // connection closes, so this check needs db still open.
    QVERIFY(QFileInfo::exists(path() + QStringLiteral("-wal")));
}

void HistoryDatabaseTest::damagedFileIsSetAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not a database") << QByteArray("this is not SQLite at all\n").repeated(400);
    QByteArray header("SQLite format 3");
    // SQLite's header string is 16 bytes long with its closing zero, which QByteArray does not
    // take over from the literal.
    header.append('\0');
    // A valid header over pages of noise.
    QTest::newRow("pages of noise") << header + QByteArray(qsizetype{4096} * 3, '\x5a');
}

void HistoryDatabaseTest::damagedFileIsSetAside()
{
    QFETCH(QByteArray, content);
    QDir().mkpath(folder());
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closed so that the content has reached the disk before the database looks at it.
    file.close();

    HistoryDatabase db(path());
    QVERIFY(db.available());
    QVERIFY(!db.setAside().isEmpty());
    QFile aside(db.setAside());
    QVERIFY(aside.open(QIODevice::ReadOnly));
    // The file moved away must keep its bytes unchanged, while a fresh one in the old place takes
    // rests at once.
    QCOMPARE(aside.readAll(), content);
    QVERIFY(db.open(ReminderKind::eyes, 1000, 20, false));
    QVERIFY(db.close(ReminderKind::eyes, 1020, 0, RestEnding::completed, 0));
}

void HistoryDatabaseTest::unusableFileIsLeftAlone_data()
{
    QTest::addColumn<bool>("directory");
    QTest::newRow("a folder in its place") << true;
    QTest::newRow("written by a newer schema") << false;
}

void HistoryDatabaseTest::unusableFileIsLeftAlone()
{
    QFETCH(bool, directory);
    if (directory) {
        // Makes a folder called history.sqlite, which SQLite cannot open as a file.
        QVERIFY(QDir().mkpath(path()));
    } else {
        QSqlDatabase newer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "newer");
        QDir().mkpath(folder());
        newer.setDatabaseName(path());
        QVERIFY(newer.open());
        QVERIFY(QSqlQuery(newer).exec(QStringLiteral("CREATE TABLE future (x)")));
        QVERIFY(QSqlQuery(newer).exec(QStringLiteral("PRAGMA user_version = 99")));
        newer.close();
        // removeDatabase expects that no handle to the connection is left, so the variable is
        // emptied first.
        newer = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    }
    HistoryDatabase db(path());
    // Such a file is refused, not replaced: writes return false, reads come back empty and
    // whatever lies at the path stays there.
    QVERIFY(!db.available());
    QVERIFY(db.setAside().isEmpty());
    QVERIFY(!db.open(ReminderKind::eyes, 1000, 20, false));
    QVERIFY(!db.close(ReminderKind::eyes, 1020, 0, RestEnding::completed, 0));
    QVERIFY(db.records(0, 1e12).empty());
    QVERIFY(QFileInfo(path()).exists());
    QCOMPARE(QFileInfo(path()).isDir(), directory);
    QVERIFY(QDir(folder()).entryList({QStringLiteral("*damaged*")}).isEmpty());
}

void HistoryDatabaseTest::versionOneIsMigrated()
{
    {
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "old");
        QDir().mkpath(folder());
        old.setDatabaseName(path());
        QVERIFY(old.open());
        QSqlQuery query(old);
        QVERIFY(query.exec(QStringLiteral(
            "CREATE TABLE rests (id INTEGER PRIMARY KEY, kind TEXT NOT NULL, opened REAL NOT "
            "NULL, planned REAL NOT NULL, lasted REAL, ending TEXT)")));
        QVERIFY(query.exec(QStringLiteral("CREATE INDEX rests_by_opening ON rests (opened)")));
        // Version 1 keeps no closing time and no note of who started a rest, and it packs the
        // postponed minutes into the ending's name. The row with NULLs is a rest still open.
        QVERIFY(query.exec(QStringLiteral(
            "INSERT INTO rests (kind, opened, planned, lasted, ending) VALUES "
            "('eyes', 100, 20, 20, 'completed'), ('stand', 200, 120, 30, 'postponed10'), "
            "('eyes', 300, 20, 5, 'postponed5'), ('stand', 400, 120, NULL, NULL)")));
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = 1")));
        // A live query holds on to the connection, so it is released before the close;
        // removeDatabase then waits until old has gone out of scope.
        query = QSqlQuery();
        old.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));

    HistoryDatabase db(path());
    QVERIFY(db.available());
    const std::vector<RestRecord> expected{
        {ReminderKind::eyes, 100, 20, 120, 20, RestEnding::completed, 0, false},
        {ReminderKind::stand, 200, 120, 230, 30, RestEnding::postponed, 10, false},
        {ReminderKind::eyes, 300, 20, 305, 5, RestEnding::postponed, 5, false},
    };
    // The closing time is rebuilt from opening and length, 200 + 30 = 230, 'postponed10' becomes
    // an ending and the number 10, and userStarted is false.
    QCOMPARE(db.records(0, 1e12), expected);
    // The rest open in the old file is completed as any other.
    QVERIFY(db.close(ReminderKind::stand, 520, 0, RestEnding::completed, 0));
    QCOMPARE(db.records(0, 1e12).back().lasted, 120.0);
}

void HistoryDatabaseTest::pruneAndClear()
{
    HistoryDatabase db(path());
    for (double at : {100.0, 200.0, 300.0}) {
        QVERIFY(db.open(ReminderKind::eyes, at, 20, false));
        QVERIFY(db.close(ReminderKind::eyes, at + 20, 0, RestEnding::completed, 0));
    }
    // The limit itself is kept: the rest opened at 200 stays and the one at 100 goes.
    QVERIFY(db.prune(200));
    QCOMPARE(db.records(0, 1e12).size(), size_t(2));
    QCOMPARE(db.records(0, 1e12).front().opened, 200.0);

    QVERIFY(db.open(ReminderKind::stand, 400, 120, false));
    QVERIFY(db.clear());
    QVERIFY(db.records(0, 1e12).empty());
    // The rest open at the time is still recorded when it closes.
    QVERIFY(db.close(ReminderKind::stand, 520, 0, RestEnding::completed, 0));
    QCOMPARE(db.records(0, 1e12).size(), size_t(1));
}

void HistoryDatabaseTest::startDropsRestsOlderThanAYear()
{
    const double now = 1'800'000'000;
    const double day = 86400;
    {
        HistoryDatabase db(path());
        // Two of the ages lie beyond 365 days, one of them by just 60 seconds, and two lie within.
        for (double age : {366 * day, 365 * day + 60, 364 * day, day}) {
            QVERIFY(db.open(ReminderKind::eyes, now - age, 20, false));
            QVERIFY(db.close(ReminderKind::eyes, now - age + 20, 0, RestEnding::completed, 0));
        }
    }
    // Constructing the history does the pruning, measured from the given now. The block above has
    // closed the first connection by then.
    RestHistory history(path(), now);
    QCOMPARE(history.exportCsv(folder() + QStringLiteral("/all.csv")), true);
    QFile csv(folder() + QStringLiteral("/all.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The header and the two rests younger than a year.
    QCOMPARE(csv.readAll().count('\n'), 3);
}

QTEST_GUILESS_MAIN(HistoryDatabaseTest)
#include "tst_history_database.moc"
