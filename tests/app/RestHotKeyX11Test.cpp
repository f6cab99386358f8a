/*
 * Checks the hot key against a real X server: xdotool presses the keys, and a second X client
 * tests from outside who holds a chord, answering "grabbed" when it could take it and "taken" when
 * it could not. Some tests go through ModelRig, where a press must pass from the hot key into the
 * model and start a rest; others hand the hot key a counting action. X events arrive
 * asynchronously, so the effects of a press are waited for.
 */
#include "FakeHotKeyGrab.h"
#include "app/RestHotKey.h"
#include "engine/AppModel.h"
#include "engine/JsonSettingsStore.h"
#include "engine/SystemClock.h"
#include "platform/hotkey/HotKeyGrab.h"
#include "platform/x11/OtherXClient.h"
#include "platform/x11/XvfbTestMain.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace {

constexpr int chainRunsOutMs = 10'000;
// Alt and Super in Xvfb's default keyboard map.
constexpr unsigned superAlt = XCB_MOD_MASK_4 | XCB_MOD_MASK_1;

bool type(const QString& keys)
{
    return xdotool({QStringLiteral("key"), keys});
}

QStringList holdL(unsigned mask)
{
    return {QStringLiteral("grab"), QStringLiteral("l"), QString::number(mask)};
}

// What the other client prints for a press of the chord, in hex: key symbol 6c and modifiers 8 +
// 40 = 48 give "key 6c 48". holdL passes the same mask in decimal, 72.
QString seenSuperAltL()
{
    return QStringLiteral("key %1 %2").arg(XK_l, 0, 16).arg(superAlt, 0, 16);
}

// The model over a settings file of its own, with the hot key the application makes for it.
struct ModelRig {
    // Later members use earlier ones, so this order builds them before use and tears down the hot
    // key before the model, and the store before its folder.
    QTemporaryDir dir;
    SystemClock clock;
    JsonSettingsStore store{dir.filePath(QStringLiteral("Kovani.json"))};
    AppModel model{{.clock = &clock, .store = &store}};
    RestHotKey hotKey{model};
};

} // namespace

class RestHotKeyX11Test : public QObject {
    Q_OBJECT

private slots:
    void defaultChordStartsAHeldRest();
    void changedChordReplacesTheOld();
    void keyboardLayoutChangeKeepsTheChord();
    void takenChordIsTriedNineTimesThenReported();
    void uninstallReleasesTheKey();
};

void RestHotKeyX11Test::defaultChordStartsAHeldRest()
{
    ModelRig rig;
    rig.hotKey.installAtLaunch();
    QTRY_COMPARE(rig.model.restShortcutState(), RestShortcutState::working);
    OtherXClient window({QStringLiteral("window")});
    QCOMPARE(window.answer(), QStringLiteral("ready"));

    QVERIFY(type(QStringLiteral("super+alt+l")));
    QTRY_VERIFY(rig.model.isResting(ReminderKind::eyes));
    QVERIFY(rig.model.heldRest().contains(ReminderKind::eyes));
    QCOMPARE(rig.hotKey.attempts(), 0);
}

void RestHotKeyX11Test::changedChordReplacesTheOld()
{
    ModelRig rig;
    rig.hotKey.install();
    QCOMPARE(rig.model.restShortcutState(), RestShortcutState::working);

    rig.model.setRestShortcut(QStringLiteral("Ctrl+Alt+K"));
    QCOMPARE(rig.model.restShortcutState(), RestShortcutState::working);
    // Another client can grab the old chord only if the hot key has let go of it.
    QCOMPARE(OtherXClient(holdL(superAlt)).answer(), QStringLiteral("grabbed"));
    QVERIFY(type(QStringLiteral("ctrl+alt+k")));
    QTRY_VERIFY(rig.model.isResting(ReminderKind::eyes));

    rig.model.setRestShortcut(QString());
    QCOMPARE(rig.model.restShortcutState(), RestShortcutState::off);
    QCOMPARE(OtherXClient({QStringLiteral("grab"), QStringLiteral("k"),
                           QString::number(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1)})
                 .answer(),
             QStringLiteral("grabbed"));
}

void RestHotKeyX11Test::keyboardLayoutChangeKeepsTheChord()
{
    // The layout belongs to the X server, not to this test, so it must go back even when a failed
    // check returns early.
    const auto restoreLayout =
        qScopeGuard([] { QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("us")}); });
    ModelRig rig;
    rig.hotKey.install();

    QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("dvorak")}), 0);
    // Once the grab sits on L's new key, another client cannot have it there.
    QTRY_COMPARE(OtherXClient(holdL(superAlt)).answer(), QStringLiteral("taken"));
    // The press finds L by its symbol: under dvorak it sits on the us layout's P key, so a grab
    // left on the old key would miss it.
    QVERIFY(type(QStringLiteral("super+alt+l")));
    QTRY_VERIFY(rig.model.isResting(ReminderKind::eyes));
}

void RestHotKeyX11Test::takenChordIsTriedNineTimesThenReported()
{
    OtherXClient holder(holdL(superAlt));
    QCOMPARE(holder.answer(), QStringLiteral("grabbed"));
    ManualCalls timeline;
    int actions = 0;
    RestHotKey hotKey(
        createSystemHotKeyGrab(), KeyChord::restDefault(), [&actions] { ++actions; }, &timeline);

    hotKey.installAtLaunch();
    // Runs the queued second install at fake time 0, before the retries are stepped through; the
    // refusals themselves come from the real server.
    QCoreApplication::processEvents();
    timeline.advance(chainRunsOutMs);
    QCOMPARE(hotKey.attempts(), 9);
    QCOMPARE(hotKey.state(), RestShortcutState::taken);
    QVERIFY(!hotKey.hotKeyRegistered());
    QVERIFY(hotKey.handlerInstalled());

    // The press goes to the program that holds the chord.
    QVERIFY(type(QStringLiteral("super+alt+l")));
    // Waiting for the holder's report of the press gives a definite moment to read the count,
    // without a fixed delay.
    QCOMPARE(holder.linesUntil(seenSuperAltL()).last(), seenSuperAltL());
    QCoreApplication::processEvents();
    QCOMPARE(actions, 0);
}

void RestHotKeyX11Test::uninstallReleasesTheKey()
{
    int actions = 0;
    RestHotKey hotKey(createSystemHotKeyGrab(), KeyChord::restDefault(), [&actions] { ++actions; });
    hotKey.install();
    QVERIFY(hotKey.hotKeyRegistered());
    QCOMPARE(OtherXClient(holdL(superAlt)).answer(), QStringLiteral("taken"));

    hotKey.uninstall();
    // X matches a key grab's modifiers exactly, so Caps Lock (2) and Num Lock (16) need grabs of
    // their own: 72, 74, 88 and 90. Asking for all four shows that uninstall left none behind.
    OtherXClient holder({QStringLiteral("grab"), QStringLiteral("l"), QString::number(superAlt),
                         QString::number(superAlt | XCB_MOD_MASK_LOCK),
                         QString::number(superAlt | XCB_MOD_MASK_2),
                         QString::number(superAlt | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2)});
    QCOMPARE(holder.answer(), QStringLiteral("grabbed"));
    QVERIFY(type(QStringLiteral("super+alt+l")));
    QCOMPARE(holder.linesUntil(seenSuperAltL()).last(), seenSuperAltL());
    QCoreApplication::processEvents();
    QCOMPARE(actions, 0);
}

KOVANI_XVFB_TEST_MAIN(RestHotKeyX11Test)
#include "RestHotKeyX11Test.moc"
