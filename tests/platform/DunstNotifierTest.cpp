/*
 * Drives DBusNotifier against a real dunst and asks dunstctl what is on screen and what has gone
 * to history. initTestCase builds a chain in which each link needs the one before: the bus, whose
 * address goes into the environment, then the display, then dunst. The tests post and withdraw
 * through the notifier, while the counts come from a separate process, so they show dunst's own
 * state. Both tests share one dunst and therefore its history; the second looks only at what is
 * displayed.
 */
#include "platform/ChildProcess.h"
#include "platform/PrivateBus.h"
#include "platform/dbus/DBusNotifier.h"

#include <QDBusConnectionInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The real dunst on a private bus and a private X display.
class DunstNotifierTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void replacesAndWithdrawsOnScreen();
    void withdrawsAllBeforeLeaving();

private:
    static QString dunstctl(const QStringList& arguments);
    static int count(const QString& which);
    static QStringList historySummaries();

    // Members are destroyed in reverse order: m_dunst first, then the display, the bus and last
    // the folder with the configuration, so each outlives what depends on it.
    QTemporaryDir m_dir;
    std::unique_ptr<PrivateBus> m_bus;
    ChildProcess m_display;
    ChildProcess m_dunst;
};

void DunstNotifierTest::initTestCase()
{
    // A skip in initTestCase keeps the test functions from running too, so a machine without these
    // programs reports a skip, not a failure.
    for (const char* program : {"Xvfb", "dunst", "dunstctl"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(program))));
    }
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY2(m_bus->isRunning(), "dbus-daemon did not start");
    // Must precede the first use of QDBusConnection::sessionBus(), which connects once and keeps
    // that connection. Dunst and dunstctl inherit the address as well.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());

    // Xvfb picks a free display itself and writes its number to the given descriptor.
    QVERIFY(
        m_display.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                 QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                 QStringLiteral("-screen"), QStringLiteral("0"),
                                                 QStringLiteral("1024x768x24")}));
    // Xvfb reports the number once it can take clients, so this line also holds dunst back until
    // the display is usable.
    const QByteArray number = m_display.readLine(10000).trimmed();
    QVERIFY2(!number.isEmpty(), "Xvfb did not report its display");

    const QString config = m_dir.filePath(QStringLiteral("dunstrc"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A timeout of 0 means no expiry and an idle threshold of 0 turns idle handling off, so the
    // counts do not change just because time passes.
    file.write("[global]\n    idle_threshold = 0\n    history_length = 20\n"
               "[urgency_normal]\n    timeout = 0\n");
    // Closing flushes the buffered text, which dunst reads as it starts.
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only dunst gets the display; the test's own environment stays as it was. A reported 99
    // becomes ":99".
    environment.insert(QStringLiteral("DISPLAY"), u':' + QString::fromLatin1(number));
    m_dunst.process().setProcessEnvironment(environment);
    QVERIFY(m_dunst.start(QStringLiteral("dunst"), {QStringLiteral("-config"), config}));
    // A started process does not own its bus name yet, and a notification posted before that would
    // find no server.
    QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(
                                 QStringLiteral("org.freedesktop.Notifications")),
                             10000);
}

QString DunstNotifierTest::dunstctl(const QStringList& arguments)
{
    QProcess control;
    control.start(QStringLiteral("dunstctl"), arguments);
    control.waitForFinished(5000);
    return QString::fromUtf8(control.readAllStandardOutput()).trimmed();
}

// Output that is not a number, empty output included, gives 0.
int DunstNotifierTest::count(const QString& which)
{
    return dunstctl({QStringLiteral("count"), which}).toInt();
}

QStringList DunstNotifierTest::historySummaries()
{
    // Reads JSON shaped like {"data": [[{"summary": {"data": "Look far"}}]]}. A missing level
    // yields an empty list, so the caller can simply ask again.
    const QJsonObject history =
        QJsonDocument::fromJson(dunstctl({QStringLiteral("history")}).toUtf8()).object();
    QStringList summaries;
    for (const auto& entry : history.value(QStringLiteral("data")).toArray().at(0).toArray())
        summaries << entry[QStringLiteral("summary")][QStringLiteral("data")].toString();
    return summaries;
}

void DunstNotifierTest::replacesAndWithdrawsOnScreen()
{
    DBusNotifier notifier(QDBusConnection::sessionBus());
    // Starts as true, so the wait ends only when the callback has really run and said false.
    bool denied = true;
    notifier.fetchDenied([&](bool isDenied) { denied = isDenied; });
    QTRY_VERIFY(!denied);

    notifier.post(ReminderKind::eyes, QStringLiteral("Look far"), QStringLiteral("Eye body"));
    // The id is 0 until dunst's reply arrives; the notification protocol never hands out 0.
    QTRY_VERIFY(notifier.notificationId(ReminderKind::eyes) != 0);
    const uint eyes = notifier.notificationId(ReminderKind::eyes);
    QTRY_COMPARE(count(QStringLiteral("displayed")), 1);

    // The same kind posted again must replace the first notification: the id stays, two are
    // displayed instead of three, and the replaced text leaves no history entry.
    notifier.post(ReminderKind::eyes, QStringLiteral("Look farther"), QStringLiteral("Eye body"));
    notifier.post(ReminderKind::stand, QStringLiteral("Stand up"), QStringLiteral("Stand body"));
    QTRY_VERIFY(notifier.notificationId(ReminderKind::stand) != 0);
    QCOMPARE(notifier.notificationId(ReminderKind::eyes), eyes);
    QTRY_COMPARE(count(QStringLiteral("displayed")), 2);
    QCOMPARE(count(QStringLiteral("history")), 0);

    notifier.withdraw(ReminderKind::eyes);
    QTRY_COMPARE(count(QStringLiteral("displayed")), 1);
    // The later title in history shows that the replacement was what stood on screen.
    QTRY_COMPARE(historySummaries(), QStringList{QStringLiteral("Look farther")});

    notifier.withdraw(ReminderKind::stand);
    QTRY_COMPARE(count(QStringLiteral("displayed")), 0);
    QCOMPARE(count(QStringLiteral("history")), 2);
}

// As at quitting: the connection goes right after, and nothing is left on screen.
void DunstNotifierTest::withdrawsAllBeforeLeaving()
{
    const QString name = QStringLiteral("leaving");
    {
        // A named connection of its own can be dropped below without touching the shared session
        // bus, and the block destroys the notifier before that.
        DBusNotifier notifier(QDBusConnection::connectToBus(m_bus->address(), name));
        notifier.post(ReminderKind::eyes, QStringLiteral("Look far"), QStringLiteral("Eye body"));
        notifier.post(ReminderKind::stand, QStringLiteral("Stand up"),
                      QStringLiteral("Stand body"));
        QTRY_VERIFY(notifier.notificationId(ReminderKind::eyes) != 0 &&
                    notifier.notificationId(ReminderKind::stand) != 0);
        QTRY_COMPARE(count(QStringLiteral("displayed")), 2);
        notifier.withdrawAll();
    }
    QDBusConnection::disconnectFromBus(name);
    // Compared once, without retrying: the withdrawals must have reached dunst although the
    // connection is already gone.
    QCOMPARE(count(QStringLiteral("displayed")), 0);
}

QTEST_GUILESS_MAIN(DunstNotifierTest)
#include "DunstNotifierTest.moc"
