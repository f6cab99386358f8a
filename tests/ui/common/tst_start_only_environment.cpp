/*
 * Takes two Qt variables through setForRestWindows() and takeBack(), each from three starting
 * states: unset, set to 7 and set but empty. The result is read in this process and then in a
 * child shell, which inherits the environment.
 */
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
    QTest::addColumn<QByteArray>("name");
    // A null array means unset, while an empty one that is not null means set to nothing.
    QTest::addColumn<QByteArray>("users");
    for (const char* name : {"QT_XCB_NO_MITSHM", "QT_QPA_UPDATE_IDLE_TIME"}) {
        QTest::addRow("%s not set by the user", name) << QByteArray(name) << QByteArray();
        QTest::addRow("%s the user's own", name) << QByteArray(name) << QByteArray("7");
        QTest::addRow("%s set empty by the user", name) << QByteArray(name) << QByteArray("");
    }
}

void StartOnlyEnvironmentTest::takenBackAfterStart()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, users);
    if (users.isNull())
        qunsetenv(name);
    else
        qputenv(name, users);
    {
        StartOnlyEnvironment startOnly;
        startOnly.setForRestWindows();
        QVERIFY(qEnvironmentVariableIsSet(name));
        if (!users.isNull())
            QCOMPARE(qgetenv(name), users);
        startOnly.takeBack();
        // Both checks are needed: a null and an empty QByteArray compare equal, so the value alone
        // cannot tell unset from empty.
        QCOMPARE(qEnvironmentVariableIsSet(name), !users.isNull());
        QCOMPARE(qgetenv(name), users);
    }
    QProcess child;
    // printenv fails for an unset variable; "|| true" turns that into an ordinary empty answer.
    child.start(QStringLiteral("sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("printenv %1 || true").arg(QString::fromLatin1(name))});
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.readAllStandardOutput().trimmed(), users.isNull() ? QByteArray() : users);
    // The next row must not inherit this row's value.
    qunsetenv(name);
}

QTEST_GUILESS_MAIN(StartOnlyEnvironmentTest)
#include "tst_start_only_environment.moc"
