/*
 * Plays two launches of the program against each other, mostly as two SingleInstance objects in
 * one process, with a temporary runtime folder per test to keep them apart from a real running
 * copy. claim() comes first: it takes the place and listens on a local socket, or returns false,
 * after which askToOpenPanel() sends the request to the holder. The holder reads it from the event
 * loop, so tests wait for the signal rather than expect it at once.
 */
#include "app/SingleInstance.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// One running instance per settings file, and the one request a later launch may make of it.
class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void laterLaunchAsksTheFirstToOpenItsPanel();
    void otherSettingsFileRunsApart();
    void onlyTheOneRequestIsUnderstood_data();
    void onlyTheOneRequestIsUnderstood();
    void socketIsTheUsersAlone();
    void deadInstanceLeavesNothingInTheWay();
    void longRuntimeFolderStillHoldsTheSocket();
    void socketThatCannotListenIsSaid();
};

void SingleInstanceTest::laterLaunchAsksTheFirstToOpenItsPanel()
{
    QTemporaryDir runtime;
    SingleInstance first(runtime.path(), QStringLiteral("/home/a/.config/Kovani/Kovani.json"));
    QVERIFY(first.claim());
    QSignalSpy opened(&first, &SingleInstance::openPanelRequested);
    SingleInstance second(runtime.path(), QStringLiteral("/home/a/.config/Kovani/Kovani.json"));
    QVERIFY(!second.claim());
    QVERIFY(second.askToOpenPanel());
    QTRY_COMPARE(opened.count(), 1);
}

void SingleInstanceTest::otherSettingsFileRunsApart()
{
    QTemporaryDir runtime;
    SingleInstance first(runtime.path(), QStringLiteral("/home/a/one.json"));
    SingleInstance second(runtime.path(), QStringLiteral("/home/a/two.json"));
    QVERIFY(first.claim());
    QVERIFY(second.claim());
}

void SingleInstanceTest::onlyTheOneRequestIsUnderstood_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("opened");
    QTest::newRow("the request") << SingleInstance::openPanelRequest << 1;
    QTest::newRow("something else") << QByteArray("quit\n") << 0;
    // The + binds before <<, so this is one payload: the request followed by more bytes. The whole
    // of what was sent must match, not just its start.
    QTest::newRow("the request with more") << SingleInstance::openPanelRequest + "quit\n" << 0;
    QTest::newRow("a prefix") << QByteArray("open") << 0;
    QTest::newRow("garbage") << QByteArray(4096, '\xff') << 0;
}

void SingleInstanceTest::onlyTheOneRequestIsUnderstood()
{
    QFETCH(QByteArray, sent);
    QFETCH(int, opened);
    QTemporaryDir runtime;
    SingleInstance instance(runtime.path(), QStringLiteral("/x/Kovani.json"));
    QVERIFY(instance.claim());
    QSignalSpy spy(&instance, &SingleInstance::openPanelRequested);
    // A socket is not a regular file, so the listing needs QDir::System. With none found, value(0)
    // gives an empty entry and the connection below fails.
    const QString socketPath =
        QDir(runtime.path()).entryInfoList({"*.socket"}, QDir::System).value(0).filePath();
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    // The kernel queues the connection and the bytes, so these blocking waits succeed although the
    // instance, on this same thread, has not run yet.
    QVERIFY(socket.waitForConnected(2000));
    socket.write(sent);
    QVERIFY(socket.waitForBytesWritten(2000));
    // The instance hangs up once it has judged what it read.
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(spy.count(), opened);
}

void SingleInstanceTest::socketIsTheUsersAlone()
{
    QTemporaryDir runtime;
    SingleInstance instance(runtime.path(), QStringLiteral("/x/Kovani.json"));
    QVERIFY(instance.claim());
    const QFileInfo socket =
        QDir(runtime.path()).entryInfoList({"*.socket"}, QDir::System).value(0);
    QVERIFY(socket.exists());
    QCOMPARE(socket.permissions() &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
}

// A process that died holding the lock and the socket must not keep the next launch out.
void SingleInstanceTest::deadInstanceLeavesNothingInTheWay()
{
    QTemporaryDir runtime;
    const pid_t child = fork();
    if (child == 0) {
        SingleInstance crashed(runtime.path(), QStringLiteral("/x/Kovani.json"));
        // _exit skips destructors, so the socket file stays behind as after a crash; the exit code
        // carries the claim's result to the parent.
        _exit(crashed.claim() ? 0 : 1);
    }
    int status = 0;
    // The child must be dead before the next claim, or the place would still have a living owner.
    QCOMPARE(waitpid(child, &status, 0), child);
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY(!QDir(runtime.path()).entryList({"*.socket"}, QDir::System).isEmpty());

    SingleInstance next(runtime.path(), QStringLiteral("/x/Kovani.json"));
    QVERIFY(next.claim());
    QSignalSpy opened(&next, &SingleInstance::openPanelRequested);
    SingleInstance later(runtime.path(), QStringLiteral("/x/Kovani.json"));
    QVERIFY(!later.claim());
    QVERIFY(later.askToOpenPanel());
    QTRY_COMPARE(opened.count(), 1);
}

// As in some containers: the runtime folder's path is too long for a socket's.
void SingleInstanceTest::longRuntimeFolderStillHoldsTheSocket()
{
    QTemporaryDir base;
    // A Unix socket path has 108 bytes on Linux, closing zero included. This name takes 80 and two
    // slashes 2 more, which leaves 25 for the temporary folder's path and the socket's name
    // together.
    const QString runtime = base.filePath(QString(80, 'r'));
    QVERIFY(QDir().mkpath(runtime));
    SingleInstance first(runtime, QStringLiteral("/x/Kovani.json"));
    QVERIFY2(first.claim(), qPrintable(first.failure()));
    QSignalSpy opened(&first, &SingleInstance::openPanelRequested);
    // Both launches must arrive at the same replacement folder from the same arguments, or the
    // second would not find the first.
    SingleInstance second(runtime, QStringLiteral("/x/Kovani.json"));
    QVERIFY(!second.claim());
    QVERIFY2(second.askToOpenPanel(), qPrintable(second.failure()));
    QTRY_COMPARE(opened.count(), 1);

    struct stat folder {};
    const QString socketFolder = QFileInfo(first.socketName()).absolutePath();
    // lstat does not follow links, so a symbolic link in the folder's place would show its own
    // mode, 0777 on Linux, and fail the mask below; a private folder gives 0700 & 077 = 0.
    QVERIFY(::lstat(QFile::encodeName(socketFolder).constData(), &folder) == 0);
    QCOMPARE(folder.st_mode & 077, 0u);
    QCOMPARE(folder.st_uid, ::getuid());
}

void SingleInstanceTest::socketThatCannotListenIsSaid()
{
    QTemporaryDir runtime;
    SingleInstance instance(runtime.path(), QStringLiteral("/x/Kovani.json"));
    // A folder at the socket's name makes listening fail; the name can be asked for before
    // claim().
    QVERIFY(QDir().mkdir(instance.socketName()));
    QVERIFY(!instance.claim());
    QVERIFY(!instance.askToOpenPanel());
    QVERIFY2(
        instance.failure().contains(QLatin1String("cannot listen on ") + instance.socketName()),
        qPrintable(instance.failure()));
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
