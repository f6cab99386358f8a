#include "SettingsRig.h"
#include "ui/settings/WeekChartDay.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

// The history tab offscreen: its figures from a known record in both languages, its following
// of rests that close while it is open, and clearing (asked first) and exporting the record.
class HistoryPageTest : public QObject {
    Q_OBJECT

private slots:
    void figuresOfAKnownDay_data();
    void figuresOfAKnownDay();
    void followsRestsWhileOpen();
    void clearAsksFirst();
    void exportWritesTheRecord();
};

namespace {

// Today (a Tuesday in the rig's clock): two eye rests taken, one stand break postponed; and one
// eye rest on Monday.
void writeDay(SettingsRig& rig)
{
    const double now = rig.rig.clock.now();
    RestHistory& history = rig.history;
    history.opened(ReminderKind::eyes, now - 86400, 20, false);
    history.closed(ReminderKind::eyes, now - 86400 + 20, 0, RestEnding::completed, 0);
    history.opened(ReminderKind::eyes, now - 3600, 20, false);
    history.closed(ReminderKind::eyes, now - 3580, 0, RestEnding::completed, 0);
    history.opened(ReminderKind::stand, now - 1800, 120, false);
    history.closed(ReminderKind::stand, now - 1770, 90, RestEnding::postponed, 10);
    history.opened(ReminderKind::eyes, now - 600, 20, true);
    history.closed(ReminderKind::eyes, now - 560, -20, RestEnding::heldPastEnd, 0);
}

QString text(const SettingsRig& rig, const QString& name)
{
    QQuickItem* item = rig.item(name);
    return item ? item->property("text").toString() : QStringLiteral("(no %1)").arg(name);
}

int shownRests(const SettingsRig& rig)
{
    int rows = 0;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (item->objectName() == QLatin1String("todayRest") && item->isVisible())
            ++rows;
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    walk(rig.settings->window()->contentItem());
    return rows;
}

void openHistory(SettingsRig& rig)
{
    rig.open();
    rig.click(QStringLiteral("tab2"));
    QTRY_VERIFY(rig.item(QStringLiteral("weekChart")));
}

} // namespace

void HistoryPageTest::figuresOfAKnownDay_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("English") << "en"
                             << QStringList{"This week: 3 taken, 1 dodged",
                                            "Last week by now: 0 taken, 0 dodged",
                                            "3 more than last week",
                                            "0 days in a row with no rest dodged",
                                            "Rested today: 1 min 30 sec"};
    QTest::newRow("Chinese") << "zh"
                             << QStringList{"本周休息 3 次，躲过 1 次",
                                            "上周同期休息 0 次，躲过 0 次", "比上周多 3 次",
                                            "连续 0 天没有躲过休息", "今天休息了 1 分 30 秒"};
}

void HistoryPageTest::figuresOfAKnownDay()
{
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    SettingsRig rig;
    AppModel& model = rig.make();
    model.setLanguageChoice(language == QLatin1String("zh") ? LanguageChoice::zh
                                                            : LanguageChoice::en);
    writeDay(rig);
    openHistory(rig);

    const QStringList shown{text(rig, "weekTotals"), text(rig, "lastWeek"), text(rig, "comparison"),
                            text(rig, "streak"), text(rig, "restTime")};
    QCOMPARE(shown, expected);
    QCOMPARE(shownRests(rig), 3);
    QVERIFY(!rig.item(QStringLiteral("emptyNote"))->isVisible());
    const auto days =
        rig.item(QStringLiteral("weekChart"))->property("days").value<QList<WeekChartDay>>();
    QCOMPARE(days.size(), 7);
    QCOMPARE(days[0].eyesTaken, 1);
    const WeekChartDay& today = days[1];
    QVERIFY(today.today);
    QCOMPARE(today.eyesTaken, 2);
    QCOMPARE(today.standDodged, 1);
    QCOMPARE(today.total, 3);
}

void HistoryPageTest::followsRestsWhileOpen()
{
    SettingsRig rig;
    AppModel& model = rig.make();
    openHistory(rig);
    QVERIFY(rig.item(QStringLiteral("emptyNote"))->isVisible());
    QCOMPARE(text(rig, "emptyNote"), QStringLiteral("No rests yet today."));

    model.beginRest(ReminderKind::eyes, true, false);
    rig.rig.clock.advance(21);
    model.refresh();
    QTRY_COMPARE(shownRests(rig), 1);
    QCOMPARE(text(rig, "weekTotals"), QStringLiteral("This week: 1 taken, 0 dodged"));
    QVERIFY(!rig.item(QStringLiteral("emptyNote"))->isVisible());

    // The day turns: yesterday's rest leaves today's list.
    rig.rig.clock.advance(86400);
    model.refresh();
    QTRY_COMPARE(shownRests(rig), 0);
}

void HistoryPageTest::clearAsksFirst()
{
    SettingsRig rig;
    rig.make();
    writeDay(rig);
    openHistory(rig);
    QCOMPARE(shownRests(rig), 3);

    rig.click(QStringLiteral("clearButton"));
    QTRY_VERIFY(rig.item(QStringLiteral("clearConfirm"))->isVisible());
    rig.click(QStringLiteral("clearCancel"));
    QTRY_VERIFY(!rig.item(QStringLiteral("clearConfirm"))->isVisible());
    QCOMPARE(shownRests(rig), 3);

    rig.click(QStringLiteral("clearButton"));
    QTRY_VERIFY(rig.item(QStringLiteral("clearConfirm"))->isVisible());
    rig.click(QStringLiteral("clearConfirmButton"));
    QTRY_COMPARE(shownRests(rig), 0);
    QCOMPARE(text(rig, "weekTotals"), QStringLiteral("This week: 0 taken, 0 dodged"));
    QVERIFY(rig.history.week(rig.rig.clock.now(), QTimeZone::systemTimeZone()).today.empty());
}

void HistoryPageTest::exportWritesTheRecord()
{
    SettingsRig rig;
    rig.make();
    writeDay(rig);
    openHistory(rig);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("rests.csv"));
    auto* status = rig.settings->window()->findChild<QObject*>(QStringLiteral("historyStatus"));
    QVERIFY(status);
    QMetaObject::invokeMethod(status, "exportTo", Q_ARG(QUrl, QUrl::fromLocalFile(path)));
    QTRY_COMPARE(text(rig, "exportNote"), QStringLiteral("Exported to ") + path);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], QByteArray("kind,opened,closed,planned_seconds,lasted_seconds,ending,"
                                  "postponed_minutes,user_started"));
    QCOMPARE(lines[3], QByteArray("stand,2026-03-10T09:30:00+08:00,2026-03-10T09:30:30+08:00,"
                                  "120.0,30.0,postponed,10,no"));
    QCOMPARE(lines[4].right(27), QByteArray("20.0,40.0,heldPastEnd,0,yes"));

    QMetaObject::invokeMethod(status, "exportTo",
                              Q_ARG(QUrl, QUrl::fromLocalFile(out.filePath("missing/x.csv"))));
    QTRY_COMPARE(text(rig, "exportNote"), QStringLiteral("The file could not be written."));
}

QTEST_MAIN(HistoryPageTest)
#include "tst_history_page.moc"
