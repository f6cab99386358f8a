#include "ui/common/StartOnlyEnvironment.h"

#include <QProcess>
#include <QTest>

// What Kovani sets for Qt's start is gone once it has started, so the programs it starts (the
// browser, xdg-open) get the user's environment; what the user set stays as it was.
class StartOnlyEnvironmentTest : public QObject {
    Q_OBJECT

private slots:
    void takenBackAfterStart_data();
    void takenBackAfterStart();
};

void StartOnlyEnvironmentTest::takenBackAfterStart_data()
{
    QTest::addColumn<QByteArray>("users");
    QTest::addColumn<QByteArray>("whileStarting");
    QTest::newRow("not set by the user") << QByteArray() << QByteArray("1");
    QTest::newRow("the user's own") << QByteArray("0") << QByteArray("0");
    QTest::newRow("set empty by the user") << QByteArray("") << QByteArray("");
}

void StartOnlyEnvironmentTest::takenBackAfterStart()
{
    QFETCH(QByteArray, users);
    QFETCH(QByteArray, whileStarting);
    const char* const name = "QT_XCB_NO_MITSHM";
    if (users.isNull())
        qunsetenv(name);
    else
        qputenv(name, users);
    {
        StartOnlyEnvironment startOnly;
        startOnly.setForRestWindows();
        QCOMPARE(qgetenv(name), whileStarting);
        startOnly.takeBack();
        QCOMPARE(qEnvironmentVariableIsSet(name), !users.isNull());
        QCOMPARE(qgetenv(name), users);
    }
    QProcess child;
    child.start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("printenv %1 || true").arg(QLatin1String(name))});
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.readAllStandardOutput().trimmed(), users.isNull() ? QByteArray() : users);
    qunsetenv(name);
}

QTEST_GUILESS_MAIN(StartOnlyEnvironmentTest)
#include "tst_start_only_environment.moc"
