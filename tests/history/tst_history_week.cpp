/*
 * Feeds RestHistory short lists of rests written as text and compares the HistoryWeek it returns
 * with figures worked out by hand. Each row brings its own now, which goes both to the constructor
 * and to week(), so the results do not depend on the day the test runs. The zone is fixed as well,
 * to one whose clock changes make days of 23 and 25 hours. A second test checks streakStart and
 * lastWeekStart, static helpers that need no history file.
 */
#include "history/RestHistory.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

// The view's figures from a known record, as the history reads it from its file: days, the
// week's totals against last week, today's rest time and the streak, in local days across week
// boundaries and changes of clock.
class HistoryWeekTest : public QObject {
    Q_OBJECT

private slots:
    void figures_data();
    void figures();
    void streakStart_data();
    void streakStart();
};

namespace {

const QTimeZone berlin("Europe/Berlin");

double berlinAt(const QString& local)
{
    QDateTime time = QDateTime::fromString(local, Qt::ISODate);
    // Keeps the clock reading and changes the zone it is read in; converting the time instead
    // would shift it by the machine's own offset.
    time.setTimeZone(berlin);
    return double(time.toSecsSinceEpoch());
}

// "2026-03-29T23:30 eyes completed 20" per entry: local time in Berlin, kind, ending, length.
void record(RestHistory& history, const QStringList& entries)
{
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char(' '));
        const double opened = berlinAt(parts[0]);
        // Kind and ending are dereferenced unchecked, so an entry must spell both as the parsers
        // know them.
        const ReminderKind kind = *reminderKindFromRaw(parts[1]);
        const RestEnding ending = *restEndingFromRaw(parts[2]);
        // An entry without a length gets 20 seconds.
        const double lasted = parts.value(3, QStringLiteral("20")).toDouble();
        history.opened(kind, opened, lasted, false);
        // With the planned time equal to the length and nothing left at closing, the recorded
        // length is the one in the entry.
        history.closed(kind, opened + lasted, 0, ending, ending == RestEnding::postponed ? 5 : 0);
    }
}

using Counts = QList<int>;

} // namespace

void HistoryWeekTest::figures_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("now");
    // Per day Monday to Sunday: taken eye rests, taken stand rests, dodged of both.
    QTest::addColumn<Counts>("eyesTaken");
    QTest::addColumn<Counts>("standTaken");
    QTest::addColumn<Counts>("dodged");
    // Taken and dodged this week, then both for last week up to the same point. In the first row
    // now is Monday noon, so Sunday's 23:30 rest lies after last Monday noon and last week stays
    // at 0.
    QTest::addColumn<Counts>("weekAgainstLast");
    QTest::addColumn<double>("restToday");
    // Counts days with taken rests since the last day with a dodge. In "streak over empty days"
    // the 2nd has a dodge, and the 3rd, 10th and 20th make 3, though the 10th has two rests.
    QTest::addColumn<int>("streak");

    // The week of 23 March 2026: Berlin moves its clocks forward on Sunday the 29th.
    QTest::newRow("Sunday night before Monday morning")
        << QStringList{"2026-03-22T23:30 eyes completed", "2026-03-23T00:10 eyes completed",
                       "2026-03-23T09:00 stand postponed 40"}
        << "2026-03-23T12:00" << Counts{1, 0, 0, 0, 0, 0, 0} << Counts{0, 0, 0, 0, 0, 0, 0}
        << Counts{1, 0, 0, 0, 0, 0, 0} << Counts{1, 1, 0, 0} << 60.0 << 0;
    // Sunday has 23 hours here. The reset at 00:20 comes 23 h 20 min after Sunday's midnight, so a
    // day taken as 24 hours would claim it. Rest today is 20 + 20 + 120 = 160.
    QTest::newRow("late on the short day stays on it")
        << QStringList{"2026-03-29T01:30 eyes completed", "2026-03-29T03:30 eyes completed",
                       "2026-03-29T23:40 stand completed 120", "2026-03-30T00:20 eyes reset 3"}
        << "2026-03-29T23:50" << Counts{0, 0, 0, 0, 0, 0, 2} << Counts{0, 0, 0, 0, 0, 0, 1}
        << Counts{0, 0, 0, 0, 0, 0, 0} << Counts{3, 0, 0, 0} << 160.0 << 1;
    // This Sunday has 25 hours, and 23:30 is 24.5 hours after its midnight, so a 24-hour day would
    // lose the second rest. Ending early is a dodge, yet its 12 seconds still count as rest: 20 +
    // 12 = 32.
    QTest::newRow("the long day in autumn")
        << QStringList{"2026-10-25T00:30 eyes completed", "2026-10-25T23:30 eyes endedEarly 12"}
        << "2026-10-25T23:45" << Counts{0, 0, 0, 0, 0, 0, 1} << Counts{0, 0, 0, 0, 0, 0, 0}
        << Counts{0, 0, 0, 0, 0, 0, 1} << Counts{1, 1, 0, 0} << 32.0 << 0;
    // Last week counts up to the same weekday and hour, which a change of clock does not move.
    QTest::newRow("last week by the same hour")
        << QStringList{"2026-03-25T09:30 eyes completed", "2026-03-25T10:30 eyes completed",
                       "2026-03-25T10:40 eyes postponed", "2026-04-01T09:00 stand completed"}
        << "2026-04-01T10:00" << Counts{0, 0, 0, 0, 0, 0, 0} << Counts{0, 0, 1, 0, 0, 0, 0}
        << Counts{0, 0, 0, 0, 0, 0, 0} << Counts{1, 0, 1, 0} << 20.0 << 1;
    // The 4 seconds rested still show up in today's rest time, though the rest is neither taken
    // nor dodged.
    QTest::newRow("cancelled rests count neither way")
        << QStringList{"2026-04-01T09:00 eyes cancelled 4"} << "2026-04-01T10:00"
        << Counts{0, 0, 0, 0, 0, 0, 0} << Counts{0, 0, 0, 0, 0, 0, 0} << Counts{0, 0, 0, 0, 0, 0, 0}
        << Counts{0, 0, 0, 0} << 4.0 << 0;
    // Days without rests neither break nor lengthen the streak; today's first dodge ends it.
    QTest::newRow("streak over empty days")
        << QStringList{"2026-03-02T09:00 eyes reset", "2026-03-03T09:00 eyes completed",
                       "2026-03-10T09:00 eyes heldPastEnd", "2026-03-10T10:00 stand completed",
                       "2026-03-20T09:00 eyes completed"}
        << "2026-03-21T08:00" << Counts{0, 0, 0, 0, 1, 0, 0} << Counts{0, 0, 0, 0, 0, 0, 0}
        << Counts{0, 0, 0, 0, 0, 0, 0} << Counts{1, 0, 2, 0} << 0.0 << 3;
    // The early ending at 07:30 outweighs the rest taken at 07:00 and yesterday's, so the streak
    // drops to 0. Rest today is 20 + 20 = 40, dodge included.
    QTest::newRow("a dodge today ends the streak")
        << QStringList{"2026-03-20T09:00 eyes completed", "2026-03-21T07:00 eyes completed",
                       "2026-03-21T07:30 stand endedEarly"}
        << "2026-03-21T08:00" << Counts{0, 0, 0, 0, 1, 1, 0} << Counts{0, 0, 0, 0, 0, 0, 0}
        << Counts{0, 0, 0, 0, 0, 1, 0} << Counts{2, 1, 0, 0} << 40.0 << 0;
}

void HistoryWeekTest::figures()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, now);
    QFETCH(Counts, eyesTaken);
    QFETCH(Counts, standTaken);
    QFETCH(Counts, dodged);
    QFETCH(Counts, weekAgainstLast);
    QFETCH(double, restToday);
    QFETCH(int, streak);

    QTemporaryDir dir;
    // A new folder for each row keeps the rests of one row out of the next.
    RestHistory history(dir.filePath(QStringLiteral("history.sqlite")), berlinAt(now));
    record(history, entries);
    const HistoryWeek week = history.week(berlinAt(now), berlin);
    Counts eyes;
    Counts stand;
    Counts dodges;
    for (const HistoryDay& day : week.days) {
        // Index 0 holds the eye rests and index 1 the stand rests.
        eyes << day.taken[0];
        stand << day.taken[1];
        dodges << day.dodgedTotal();
    }
    QCOMPARE(eyes, eyesTaken);
    QCOMPARE(stand, standTaken);
    QCOMPARE(dodges, dodged);
    QCOMPARE((Counts{week.taken, week.dodged, week.takenLastWeek, week.dodgedLastWeek}),
             weekAgainstLast);
    QCOMPARE(week.restSecondsToday, restToday);
    QCOMPARE(week.streak, streak);
    // todayIndex has to point at the day on which now falls in Berlin.
    QCOMPARE(week.days[week.todayIndex].date,
             QDateTime::fromSecsSinceEpoch(qint64(berlinAt(now)), berlin).date());
}

void HistoryWeekTest::streakStart_data()
{
    // The columns are text: an empty dodge means there was none, and "any" and "none" stand for
    // results that are not a date.
    QTest::addColumn<QString>("lastDodge");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no dodge: every earlier day") << ""
                                                 << "any";
    QTest::newRow("a dodge since last week began: none") << "2026-03-23T17:00"
                                                         << "none";
    // The streak can begin at the first midnight after the day of the dodge, not at the dodge's
    // own hour.
    QTest::newRow("an older dodge: the day after") << "2026-02-11T17:00"
                                                   << "2026-02-12T00:00";
}

void HistoryWeekTest::streakStart()
{
    QFETCH(QString, lastDodge);
    QFETCH(QString, expected);
    const std::optional<double> dodge =
        lastDodge.isEmpty() ? std::nullopt : std::optional<double>(berlinAt(lastDodge));
    const auto start = HistoryWeek::streakStart(berlinAt("2026-04-01T10:00"), dodge, berlin);
    // The two words are handled first, since berlinAt can read only a date and time. "any" is the
    // lowest double, a start that lies before every rest.
    if (expected == QLatin1String("none"))
        QVERIFY(!start);
    else if (expected == QLatin1String("any"))
        QCOMPARE(start, std::optional<double>(std::numeric_limits<double>::lowest()));
    else
        QCOMPARE(start, std::optional<double>(berlinAt(expected)));
    // 1 April is a Wednesday in the week of 30 March, so last week began on Monday the 23rd, at a
    // midnight still in winter time.
    QCOMPARE(HistoryWeek::lastWeekStart(berlinAt("2026-04-01T10:00"), berlin),
             berlinAt("2026-03-23T00:00"));
}

QTEST_GUILESS_MAIN(HistoryWeekTest)
#include "tst_history_week.moc"
