/*
 * Exercises RestHotKey with the system's key grab on an X display, sending Ctrl+L through xdotool.
 * A second X client takes the key first or probes whether it is free, and its text answers tell
 * the test when to go on. The outcome is read from the model, or from a counter raised by the
 * action.
 */
#include "app/RestHotKey.h"
#include "engine/AppModel.h"
#include "engine/JsonSettingsStore.h"
#include "engine/SystemClock.h"
#include "platform/x11/HotKeyGrab.h"
#include "platform/x11/OtherXClient.h"
#include "platform/x11/XvfbTestMain.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A missing action cannot be polled for, so the tests wait this long before checking that nothing
// ran.
constexpr int quietMs = 300;
constexpr int giveUpAfterMs = 3000;

bool pressCtrlL()
{
    return xdotool({QStringLiteral("key"), QStringLiteral("ctrl+l")});
}

} // namespace

class RestHotKeyX11Test : public QObject {
    Q_OBJECT

private slots:
    void pressStartsAQuickRest();
    void takenKeyIsTriedNineTimes();
    void uninstallReleasesTheKey();
};

void RestHotKeyX11Test::pressStartsAQuickRest()
{
    QTemporaryDir dir;
    SystemClock clock;
    JsonSettingsStore store(dir.filePath(QStringLiteral("Kovani.json")));
    AppModel model({.clock = &clock, .store = &store});
    RestHotKey hotKey(model);
    hotKey.installAtLaunch();
    QTRY_VERIFY(hotKey.hotKeyRegistered());
    OtherXClient window({QStringLiteral("window")});
    QCOMPARE(window.answer(), QStringLiteral("ready"));

    QVERIFY(pressCtrlL());
    QTRY_VERIFY(model.isResting(ReminderKind::eyes));
    // Attempts count failed grabs, so a key registered at the first try leaves 0.
    QCOMPARE(hotKey.attempts(), 0);
}

void RestHotKeyX11Test::takenKeyIsTriedNineTimes()
{
    // The other client must have the key before the hot key installs. Its answer confirms that,
    // and the variable keeps it alive until the test ends.
    OtherXClient holder({QStringLiteral("grab"), QStringLiteral("0")});
    QCOMPARE(holder.answer(), QStringLiteral("grabbed"));
    int actions = 0;
    RestHotKey hotKey(createSystemHotKeyGrab(), [&actions] { ++actions; });
    QElapsedTimer elapsed;
    elapsed.start();

    hotKey.installAtLaunch();
    QTRY_COMPARE_WITH_TIMEOUT(hotKey.attempts(), 9, giveUpAfterMs);
    const qint64 ninthMs = elapsed.elapsed();
    // Four delays of 400 ms put the ninth attempt at about 1600 ms; a loaded machine may push it
    // later.
    QVERIFY2(ninthMs >= 1500 && ninthMs <= 2200, qPrintable(QString::number(ninthMs)));
    // Longer than the whole series of retries, so a second series would show up in the count.
    QTest::qWait(giveUpAfterMs);
    QCOMPARE(hotKey.attempts(), 9);
    QVERIFY(!hotKey.hotKeyRegistered());
    // Failing to get the key leaves the handler in place, yet the press below must not run the
    // action.
    QVERIFY(hotKey.handlerInstalled());

    QVERIFY(pressCtrlL());
    QTest::qWait(quietMs);
    QCOMPARE(actions, 0);
}

void RestHotKeyX11Test::uninstallReleasesTheKey()
{
    int actions = 0;
    RestHotKey hotKey(createSystemHotKeyGrab(), [&actions] { ++actions; });
    hotKey.install();
    QVERIFY(hotKey.hotKeyRegistered());
    // Proves from outside that the key is really held. Without this, the later successful grab
    // would say nothing about uninstall.
    QCOMPARE(OtherXClient({QStringLiteral("grab"), QStringLiteral("0")}).answer(),
             QStringLiteral("taken"));

    hotKey.uninstall();
    QCOMPARE(OtherXClient({QStringLiteral("grab"), QStringLiteral("0"), QStringLiteral("2"),
                           QStringLiteral("16"), QStringLiteral("18")})
                 .answer(),
             QStringLiteral("grabbed"));
    QVERIFY(pressCtrlL());
    QTest::qWait(quietMs);
    QCOMPARE(actions, 0);
}

KOVANI_XVFB_TEST_MAIN(RestHotKeyX11Test)
#include "RestHotKeyX11Test.moc"
